// The estimation driver: one or two dimensions, iterated to convergence.
#pragma once

#include <ostream>

#include "estimate/cmat1.h"
#include "estimate/reading_index.h"
#include "shell/run_state.h"

// Estimates every dimension from the period matrix X into the latent matrix
// L, writing the report header, the iteration lines and (through WriteFiles)
// the rest of the report and the csv.
void solve(RunState& state, CMat1& X, CMat1& L, std::ostream& out);

// The kernels solve runs: those that walk the readings only, or the plain
// loops over every cell, which give the same bits and stay to check them.
enum class Kernels { kFast, kReference };
void solve(RunState& state, CMat1& X, CMat1& L, std::ostream& out, Kernels kernels);

// After the correlations of an iteration (corr): the convergence measure,
// the largest |corr - oldr| weighted by the series' share of periods, over
// the series with more than three readings; the new weights valid = corr^2
// (and oldr = corr); the validity-weighted metric wtmean, wtstd with their
// weight sum vsum; and the variance accounting evalue, totalvar.
void SummarizeIteration(RunState& state, const CMat1& X);
// The same with the readings counted from the index.
void SummarizeIteration(RunState& state, const ReadingIndex& X);

// The tolerance rule after an iteration: the tolerance doubles whenever the
// convergence measure grew since the previous iteration, and never shrinks;
// lastconv then takes the new measure.
void AdjustTolerance(double converge, double& lastconv, double& tola);
