# The Debian package, built by CPack from the install rules (cmake/Install.cmake):
# lumivar_<version>_amd64.deb. scripts/package.sh builds it and runs lintian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumivar developers")
set(CPACK_PACKAGE_CONTACT "${LUMIVAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for thermal radiometry of grey-body sources")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LUMIVAR_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # lumivar_2.1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMIVAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's long description; CPack puts the summary line before it, indents every line by one
# space and writes empty lines as " .". Lines indented here by one more space show verbatim.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Lumivar computes, for a grey-body source in front of a black background and
a detector with a uniform, rectangular or Gaussian spectral responsivity:

 * the spectral radiance over a spectral range, with the Planck peak, the
   radiance, the exitance and the in-band radiance;
 * the radiance temperature at the same points, the radiation temperature
   and the in-band radiance temperature;
 * the irradiance across the detector plane of a coaxial source disc, the
   disc-to-disc view factor and the radiant fluxes.

Temperatures in K, degrees Celsius or Fahrenheit; spectra in wavelength,
wavenumber or frequency. Each result is a chart, a table and a summary, and
can be saved as a text file. The window (lumivar) and the command-line front
end (lumivar-cli) compute the same numbers in 80-bit extended precision.")

include(CPack)
