// The ratio temperature's controls of TFMain: each channel's responsivity (channel 1 is the
// detector's group, channel 2 its own group shown with this output only), chosen by the same
// code (and read by the same code, in FMainCalculate.cpp); channel 2's reading and the
// emissivity ratio, shown with this output only.
#include <filesystem>

#include "calc/ComputeObjectTemperature.h"
#include "ui/logic/FMain.h"

namespace lumivar {

TFMain::TChannel TFMain::Channel(int index) {
  if (index == 0)
    return {rgDet,           pcDet,           seRectMean, seRectWidth, seMean, seFWHM,
            lblRespFileName, lblRespFileInfo, respFile_,  respItem_,   ""};
  return {rgDet2,           pcDet2,           seRectMean2, seRectWidth2, seMean2, seFWHM2,
          lblRespFileName2, lblRespFileInfo2, respFile2_,  respItem2_,   "-2"};
}

// "From File" needs a curve: without one the open dialog asks for it, and when none is read
// the previous choice stays, and so do the results.
void TFMain::ChannelClick(const TChannel& channel) {
  const int fromFile = static_cast<int>(TResponsivityKind::Tabulated);
  if (channel.Choice.ItemIndex() == fromFile && !channel.File) {
    channel.Choice.SetItemIndex(channel.Item);
    if (!ChooseChannelFile(channel)) return;
    channel.Choice.SetItemIndex(fromFile);
  }
  channel.Item = channel.Choice.ItemIndex();
  ApplyScaleLabels();
  channel.Pages.SetPageIndex(channel.Choice.ItemIndex());
}

bool TFMain::ChooseChannelFile(const TChannel& channel) {
  if (!host_) return false;
  const std::string path = host_->OpenResponsivityDialog(respFolder_);
  if (path.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  respFolder_ = std::filesystem::path(path).parent_path().string();
  return LoadChannelFile(channel, path, std::nullopt);
}

bool TFMain::LoadChannelFile(const TChannel& channel, const std::string& path,
                             std::optional<CurveUnit> unit) {
  ResponsivityFileResult result = ReadResponsivityFile(path, unit);
  if (!result.File) {
    ShowMessage(result.Message);
    return false;
  }
  channel.File = std::make_shared<const ResponsivityFile>(std::move(*result.File));
  // A new curve makes the results of the old one obsolete.
  if (channel.Choice.ItemIndex() == static_cast<int>(TResponsivityKind::Tabulated))
    ApplyScaleLabels();
  ShowCurveFiles();
  return true;
}

void TFMain::rgDet2Click() {
  if (busy_) return;
  ChannelClick(Channel(1));
}

void TFMain::btnRespFile2Click() {
  if (busy_) return;
  ChooseChannelFile(Channel(1));
}

bool TFMain::LoadSecondResponsivityFile(const std::string& path, std::optional<CurveUnit> unit) {
  return LoadChannelFile(Channel(1), path, unit);
}

void TFMain::ShowRatioControls(bool shown) {
  for (TControl* control : std::initializer_list<TControl*>{
           &gbResp2, &rgDet2, &seReading2, &lblReading2, &seReadingU2, &lblReadingU2, &seK, &seKU})
    control->SetVisible(shown);
  // The channels' tabs stand for the group's title.
  gbResp.SetCaption(shown ? "" : "Detector Relative Spectral Responsivity");
  pcReadingViews.SetPageIndex(shown ? 1 : 0);
}

void TFMain::ApplyRatioLabels(const ScaleTexts& texts) {
  for (TLabel* label : {&lblRectFrom2, &lblRectTo2, &lblGaussMean2, &lblGaussFWHM2})
    label->SetCaption(texts.SpectralUnit);
  lblReading2.SetCaption(lblReading.Caption());
  lblReadingU2.SetCaption(lblReadingU.Caption());
  // " K" → "Ratio Temperature (K)"
  chRA.LeftAxis.SetTitle(std::string("Ratio Temperature (") + (texts.TemperatureUnit + 1) + ")");
}

}  // namespace lumivar
