#pragma once
// Internal to the model: one channel of a ratio pyrometer looking at the scene. The background's
// reflection and the path's emission do not depend on the object's temperature and are
// integrated once. A grey scene before a rectangular or Gaussian band is the black body's
// in-band signal B(T) times constants, integrated as the single-band solve does (extended
// precision, panels that stay good across temperatures); curves go through the scene's
// quadrature, piece by piece between their samples.
#include <memory>

#include "model/BandQuadrature.h"
#include "model/RatioTemperature.h"
#include "model/SceneQuadrature.h"

namespace lumivar {

class ChannelSignals {
 public:
  ChannelSignals(const RatioMeasurement& measurement, int index);
  ChannelSignals(const ChannelSignals&) = delete;
  ChannelSignals& operator=(const ChannelSignals&) = delete;

  // The scene's signal with the object at t, and its growth with t.
  ShareIntegral At(Real t);
  // The black body's signal at t and its growth: what an apparent temperature t reads.
  ShareIntegral Black(Real t);
  // The signal with the object at 0 K: the background's reflection and the path's emission.
  Real Surroundings() const { return surroundings_; }
  // Whether the object sends this channel nothing (τ·ε is 0 across its band).
  bool Silent() const;
  bool Accurate() const { return accurate_; }

 private:
  ShareIntegral Tracked(ShareIntegral integral);
  // The black body's in-band signal through the band quadrature, as a share integral.
  ShareIntegral BandBlack(Real t);
  // One share of the scene at t, through whichever quadrature the channel has.
  ShareIntegral Share(TSceneShare share, Real t);

  Scene scene_;
  RatioChannel channel_;
  std::unique_ptr<BandQuadrature> band_;         // a grey scene before a smooth band
  std::unique_ptr<SceneQuadrature> quadrature_;  // otherwise
  Real surroundings_ = 0;
  bool accurate_ = true;
};

}  // namespace lumivar
