#include "model/RatioChannelSignals.h"

#include <variant>

namespace lumivar {

ChannelSignals::ChannelSignals(const RatioMeasurement& measurement, int index)
    : scene_(ChannelScene(measurement, index)),
      channel_(measurement.Channels[static_cast<std::size_t>(index)]) {
  const bool smooth = std::holds_alternative<RectangularResponsivity>(channel_.Responsivity) ||
                      std::holds_alternative<GaussianResponsivity>(channel_.Responsivity);
  if (smooth && scene_.Emissivity.IsGrey() && scene_.PathTransmittance.IsGrey())
    band_ = std::make_unique<BandQuadrature>(channel_.Responsivity, channel_.Band,
                                             measurement.Scale, channel_.Basis, scene_.Physics());
  else
    quadrature_ = std::make_unique<SceneQuadrature>(scene_, channel_.Responsivity, channel_.Band,
                                                    measurement.Scale, channel_.Basis);
  surroundings_ = Share(TSceneShare::Background, scene_.BackgroundK).Value +
                  Share(TSceneShare::Path, scene_.PathK).Value;
}

ShareIntegral ChannelSignals::Tracked(ShareIntegral integral) {
  accurate_ = accurate_ && integral.Accurate;
  return integral;
}

ShareIntegral ChannelSignals::BandBlack(Real t) {
  if (!(t > 0)) return {};
  const BandIntegrals black = band_->Black(t);
  // dB/dT = −(dB/du)/T² with u = 1/T.
  return Tracked({black.Radiance, -black.ByInverseT / (t * t), black.Accurate});
}

ShareIntegral ChannelSignals::Share(TSceneShare share, Real t) {
  if (quadrature_) return Tracked(quadrature_->Share(share, t));
  const Real tau = scene_.PathTransmittance.Grey;
  const Real epsilon = scene_.Emissivity.Grey;
  const Real factor = share == TSceneShare::Source       ? tau * epsilon
                      : share == TSceneShare::Background ? tau * (1 - epsilon)
                      : share == TSceneShare::Path       ? 1 - tau
                                                         : 1;
  if (factor == 0) return {};
  ShareIntegral black = BandBlack(t);
  black.Value *= factor;
  black.ByT *= factor;
  return black;
}

bool ChannelSignals::Silent() const {
  if (quadrature_) return quadrature_->Vanishes(TSceneShare::Source);
  return scene_.PathTransmittance.Grey * scene_.Emissivity.Grey == 0;
}

ShareIntegral ChannelSignals::At(Real t) {
  ShareIntegral signal = Share(TSceneShare::Source, t);
  signal.Value += surroundings_;
  return signal;
}

ShareIntegral ChannelSignals::Black(Real t) { return Share(TSceneShare::Black, t); }

}  // namespace lumivar
