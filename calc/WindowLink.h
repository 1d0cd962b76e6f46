#pragma once
// What the model needs of the window: the user's current choices (read at the moment of the
// call), modal messages, the "Please wait..." indicator and processing of pending messages.
// The main window implements it; tests implement it with a recorder.
#include <string>

#include "model/Constants.h"
#include "model/Progress.h"

namespace lumivar {

class TWindowLink {
 public:
  virtual ~TWindowLink() = default;
  virtual TSpectralScale SpectralScale() const = 0;
  virtual TTemperatureScale TemperatureScale() const = 0;
  virtual TResponsivityKind ResponsivityKind() const = 0;
  // A modal message box with an OK button, captioned with the application title.
  virtual void ShowMessage(const std::string& text) = 0;
  // Show: wait pane visible, busy cursor, then process pending messages. Hide: the reverse.
  virtual void ShowWait() = 0;
  virtual void HideWait() = 0;
  virtual void ProcessMessages() = 0;
};

// A link with fixed choices that shows nothing: the default, and what benchmarks use.
class TFixedWindowLink : public TWindowLink {
 public:
  TSpectralScale Spectral = TSpectralScale::Wavelength;
  TTemperatureScale Temperature = TTemperatureScale::Kelvin;
  TResponsivityKind Responsivity = TResponsivityKind::Uniform;

  TSpectralScale SpectralScale() const override { return Spectral; }
  TTemperatureScale TemperatureScale() const override { return Temperature; }
  TResponsivityKind ResponsivityKind() const override { return Responsivity; }
  void ShowMessage(const std::string&) override {}
  void ShowWait() override {}
  void HideWait() override {}
  void ProcessMessages() override {}
};

// The link in force; nullptr restores the built-in fixed link.
void SetWindowLink(TWindowLink* link);
TWindowLink& WindowLink();

}  // namespace lumivar

namespace lumivar {

// The model's progress notices shown through the window link: the wait indicator and messages.
class TWindowLinkProgress : public TProgress {
 public:
  void Begin() override { WindowLink().ShowWait(); }
  void End() override { WindowLink().HideWait(); }
  void Message(const std::string& text) override { WindowLink().ShowMessage(text); }
};

}  // namespace lumivar
