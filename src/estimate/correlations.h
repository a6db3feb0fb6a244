// The validity correlations of the series with the Mood and the reliability
// correlation of the forward and backward rows.
#pragma once

#include <vector>

#include "estimate/cmat1.h"
#include "estimate/reading_index.h"

namespace zlevo {

// For each series v = 1..nVar: the Pearson correlation of its readings
// (nonzero cells of X) with the Mood (row AVERAGE of L) over the periods
// beginper..endper in which it has a reading, into corr[v]; and its direction
// into cSign[v]: -1 when the correlation is negative, else +1 (NaN too).
void isCorr(const CMat1& X, const CMat1& L, std::vector<double>& corr, std::vector<float>& cSign,
            int beginper, int endper, int nVar);

// The same over the readings that X lists, bit for bit: the sums run over
// each series' periods in the same ascending order.
void isCorr(const ReadingIndex& X, const CMat1& L, std::vector<double>& corr,
            std::vector<float>& cSign, int beginper, int endper);

// The Pearson correlation of rows FORWARD and BACKWARD of L over
// beginper..endper.
double fbCor(const CMat1& L, int beginper, int endper);

}  // namespace zlevo
