"""python3 -m lumivar: the version, the physical constants and a one-line self-check."""
import sys

import lumivar


def main():
    print(f"lumivar {lumivar.__version__} (Python {sys.version.split()[0]}, "
          f"{lumivar.get_num_threads()} threads)")
    print("Physical constants (CODATA 2006, as the desktop program) and their relative "
          "difference from CODATA 2018:")
    for name, value in lumivar.CONSTANTS.items():
        newer = lumivar.CODATA_2018[name]
        print(f"  {name:<6} {value:<16.10g} {value / newer - 1:+.2e}")
    # Planck's law at 10 µm and 300 K to 25 digits, and an in-band round trip.
    radiance = lumivar.spectral_radiance(10, 300)
    band = lumivar.Responsivity.rectangular(11, 6)
    kelvin = lumivar.inband_temperature(lumivar.inband_radiance(300, band), band, exact=True)
    ok = abs(radiance / 9924087.506535419587891386 - 1) < 1e-15 and abs(kelvin - 300) < 1e-9
    print(f"self-check: {'passed' if ok else 'FAILED'} (Lb(10 µm, 300 K) = {radiance!r} "
          f"W/(m³·sr); in-band round trip at 300 K: {kelvin!r} K)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
