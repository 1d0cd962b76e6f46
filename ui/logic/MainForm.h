#pragma once
// The main window's named controls, without Qt. The calculations read their inputs from these
// and write their results to the named views; the window logic (ui/logic) adds the handlers,
// and the Qt widgets bind to the same objects.
#include "model/ObjectTemperature.h"
#include "model/Scene.h"
#include "ui/logic/Controls.h"

namespace lumivar {

struct TMainForm {
  // Choices.
  TRadioGroup rgT{"Temperature Scale",
                  {"Kelvins (K)", "Celsius Degree (°C)", "Fahrenheit Degree (°F)"}};
  TRadioGroup rgScale{"Spectral Scale",
                      {"Wavelength (µm)", "Wavenumber (1/cm)", "Frequency (THz)"}};
  TRadioGroup rgDet{"Detector Relative Spectral Responsivity",
                    {"Uniform", "Rectangular", "Gaussian", "From File"}};
  TRadioGroup rgCalc{"Output",
                     {"Spectral Radiance ", "Radiance Temperature", "Irradiance Distribution",
                      "Object Temperature", "Sensor Signal", "Ratio Temperature"}};

  // Source and background.
  TSpinEdit seTS{5};
  TSpinEdit seE{5};
  TSpinEdit seTbg{5};
  TLabel lblTS;
  TLabel lblTbg;

  // The source's emissivity: the grey value of seE, or a measured curve ("From File"), with
  // the curve file's name, and its point count and range.
  TRadioGroup rgEmissivity{"Emissivity", {"Grey", "From File"}};
  TLabel lblEmisFileName;
  TLabel lblEmisFileInfo;

  // The path between the scene and the detector: its transmittance (the value of sePathTau or
  // a measured curve) and temperature.
  TRadioGroup rgPathTau{"Transmittance", {"Value", "From File"}};
  TLabel lblTauFileName;
  TLabel lblTauFileInfo;
  TSpinEdit sePathTau{5};
  TSpinEdit sePathT{5};
  TLabel lblPathT;
  TGroupBox gbPath{"Path"};

  // The object temperature's reading: the instrument's apparent temperature (in the
  // temperature scale) or its in-band radiance (W/(m²·sr), photons/(s·m²·sr) per photon), with
  // its standard uncertainty in the same unit.
  TRadioGroup rgReading{"Reading", {"Apparent Temperature", "In-band Radiance"}};
  TSpinEdit seReading{5};
  TLabel lblReading;
  TSpinEdit seReadingU{5};
  TLabel lblReadingU;
  TGroupBox gbReading{"Reading"};
  // The standard uncertainties of the scene's inputs, beside the values they belong to; shown
  // with the object temperature output only. The emissivity's and the transmittance's shift
  // a measured curve as a whole.
  TSpinEdit seEU{5};
  TSpinEdit seTbgU{5};
  TLabel lblTbgU;
  TSpinEdit sePathTauU{5};
  TSpinEdit sePathTU{5};
  TLabel lblPathTU;

  // The sensor signal's instrument, shown with its output only: the optics (a camera's
  // f-number, or a radiometer's aperture, field of view and the share of it the source fills;
  // the detector's side; the optics' transmittance), the detector's response at its peak (per
  // watt or per photon, as the responsivity's basis), the read-out and the noise.
  TRadioGroup rgOptics{"Optics", {"Camera", "Radiometer"}};
  TSpinEdit seFNumber{2};
  TSpinEdit seDetSize{2};
  TSpinEdit seAperture{4};
  TSpinEdit seFOV{8};
  TSpinEdit seFill{4};
  TSpinEdit seOpticsTau{4};
  TGroupBox gbOptics{"Optics"};
  TSpinEdit sePeakResp{4};
  TSpinEdit sePeakQE{4};
  TRadioGroup rgReadout{"Read-out", {"Gain", "Integration"}};
  TSpinEdit seGain{0};
  TSpinEdit seIntTime{4};
  TGroupBox gbSensorDetector{"Detector"};
  TRadioGroup rgNoise{"Noise", {"Detectivity D*", "Counted Electrons"}};
  TSpinEdit seDStar{0};
  TSpinEdit seBandwidth{3};
  TSpinEdit seReadNoise{2};
  TSpinEdit seDarkCurrent{1};
  TGroupBox gbNoise{"Noise"};
  // The ratio temperature's channel 2, shown with that output only: its responsivity (given per
  // watt or per photon as channel 1's), its reading and that reading's standard uncertainty in
  // the unit of channel 1's; and the emissivity ratio k = ε1/ε2 with its standard uncertainty.
  // gbResp2 stands for channel 2's controls as a whole (its caption names them).
  TGroupBox gbResp2{"Channel 2"};
  TRadioGroup rgDet2{"Channel 2 Relative Spectral Responsivity",
                     {"Uniform", "Rectangular", "Gaussian", "From File"}};
  TPageControl pcDet2{4};
  TSpinEdit seRectMean2{5};
  TSpinEdit seRectWidth2{5};
  TSpinEdit seMean2{5};
  TSpinEdit seFWHM2{5};
  TLabel lblRectFrom2;
  TLabel lblRectTo2;
  TLabel lblGaussMean2;
  TLabel lblGaussFWHM2;
  TLabel lblRespFileName2;
  TLabel lblRespFileInfo2;
  TSpinEdit seReading2{5};
  TLabel lblReading2;
  TSpinEdit seReadingU2{5};
  TLabel lblReadingU2;
  TSpinEdit seK{5};
  TSpinEdit seKU{5};

  // The quantity the spectral radiance shows, and what the responsivity is given per.
  TRadioGroup rgQuantity{"Quantity", {"Energy", "Photons"}};
  TRadioGroup rgBasis{"Responsivity per", {"Energy", "Photon"}};

  // The physical constants every result is computed with: a setting of the window, kept by
  // the host from one session to the next; the summaries name the SI 2019 set.
  TRadioGroup rgConstants{"Physical Constants", {"CODATA 2006", "SI 2019 (exact h, c, k)"}};

  // Responsivity parameters (pages 1 and 2 of pcDet).
  TSpinEdit seRectMean{5};
  TSpinEdit seRectWidth{5};
  TSpinEdit seMean{5};
  TSpinEdit seFWHM{5};
  TLabel lblRectFrom;
  TLabel lblRectTo;
  TLabel lblGaussMean;
  TLabel lblGaussFWHM;
  // The measured curve (page 3 of pcDet): the file's name, and its point count and range.
  TLabel lblRespFileName;
  TLabel lblRespFileInfo;

  // Spectral range.
  TSpinEdit seMin{5};
  TSpinEdit seMax{5};
  TSpinEdit seNSpectralPoints{0};
  TCheckBox cbAutoLimits{"Automatic Spectral Range Selection"};
  TLabel lblThreshold{"Threshold: "};
  TComboBox comboThreshold{{"0.1", "0.01", "0.001", "0.0001", "0.00001", "0.000001"}};

  // Geometry.
  TSpinEdit seRS{5};
  TSpinEdit seRD{5};
  TSpinEdit seDist{5};
  TSpinEdit seMaxX{5};
  TSpinEdit seNP{0};

  // Groups and pages whose caption or visibility changes.
  TGroupBox gbLimits;
  TGroupBox gbSpectrum{"Spectral Scale"};
  TGroupBox gbResp{"Detector Relative Spectral Responsivity"};
  TGroupBox gbGeometry{"Source-Detector Geometry"};
  TPageControl pcMain{3};
  TPageControl pcSRRT{2};
  TPageControl pcDet{4};
  // Below the reading: the object temperature's views (0) or the ratio temperature's (1).
  TPageControl pcReadingViews{2};

  // The "Please wait..." pane of the status bar.
  TLabel spWait{"Please wait..."};

  // Result views.
  // The spectral charts: the result, the responsivity, and the emissivity and the path
  // transmittance when they are curves (TSpectralSeries).
  TChart chSR{
      {"Spectral Radiance", "Spectral Responsivity", "Spectral Emissivity", "Path Transmittance"}};
  TChart chRT{{"Radiance Temperature      ", "Spectral Responsivity", "Spectral Emissivity",
               "Path Transmittance"}};
  TChart chIR{{"Total Irradiance", "Irradiance from Source", "Irradiance from Background"}};
  TStringGrid sgSR{3, 100};
  TStringGrid sgRT{3, 100};
  TStringGrid sgIR{4, 100};
  // The object temperature: against the assumed grey emissivity with the edges of its band of
  // ± one standard uncertainty and the chosen emissivity marked; its uncertainty budget.
  TChart chOT{{"Object Temperature", "Object Temperature − u", "Object Temperature + u",
               "Chosen Emissivity"}};
  TStringGrid sgOT{5, 7};
  // The sensor signal: the signal and (on the right axis) the NETD against the source's
  // temperature, the chosen temperature marked; the table of the sweep.
  TChart chSS{{"Signal", "NETD", "Chosen Temperature"}};
  TStringGrid sgSS{6, 52};
  // The ratio temperature: against the assumed emissivity ratio k with the edges of its band of
  // ± one standard uncertainty and the chosen k marked; its uncertainty budget.
  TChart chRA{{"Ratio Temperature", "Ratio Temperature − u", "Ratio Temperature + u",
               "Chosen Emissivity Ratio"}};
  TStringGrid sgRA{5, 8};
  TMemo mRA;
  TMemo mSR;
  TMemo mRT;
  TMemo mIR;
  TMemo mOT;
  TMemo mSS;

  TSpectralScale SpectralScale() const { return static_cast<TSpectralScale>(rgScale.ItemIndex()); }
  TTemperatureScale TemperatureScale() const {
    return static_cast<TTemperatureScale>(rgT.ItemIndex());
  }
  TResponsivityKind ResponsivityKind() const {
    return static_cast<TResponsivityKind>(rgDet.ItemIndex());
  }
  TResponsivityKind SecondResponsivityKind() const {
    return static_cast<TResponsivityKind>(rgDet2.ItemIndex());
  }
  // The output of the chosen item, in the order of the window's outputs (ui/logic/OutputTable.h).
  TOutputKind OutputKind() const;
  TReadingKind ReadingKind() const { return static_cast<TReadingKind>(rgReading.ItemIndex()); }
  TQuantity Quantity() const { return static_cast<TQuantity>(rgQuantity.ItemIndex()); }
  TConstants Constants() const { return static_cast<TConstants>(rgConstants.ItemIndex()); }
  TResponsivityBasis ResponsivityBasis() const {
    return static_cast<TResponsivityBasis>(rgBasis.ItemIndex());
  }
};

}  // namespace lumivar
