// One direction of the latent series by the dyad-ratio recursion.
#pragma once

#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"

namespace zlevo {

// Builds row fb (FORWARD or BACKWARD) of L, cells 1..nperiods, from the
// period matrix X (0.0 = no reading), the series weights w and directions
// cSign (1..nVar). With smoothing on, the row is then smoothed with the
// constant that eSmooth chooses (its random draws from rng); alpha receives the constant of this
// direction and, going forward, alphaF too. With smoothing off both are 1.
// The backward call reads the forward row's last period, so within an
// iteration the forward call comes first.
void DyadRatios(const CMat1& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, int nperiods, int nVar, bool smoothing,
                double& alpha, double& alphaF, GlibcRand& rng);

// The smoothing step that ends DyadRatios, on the raw row fb: with smoothing
// on, the row is smoothed with the constant that eSmooth chooses, which goes
// to alpha and, going forward, to alphaF; with smoothing off both are 1.
void SmoothDirection(CMat1& L, int fb, int nperiods, bool smoothing, double& alpha,
                     double& alphaF, GlibcRand& rng);

}  // namespace zlevo
