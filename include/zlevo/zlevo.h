// The Zlevo64 library: read survey readings, lay out periods, pool the
// readings into a period table, estimate the Mood by dyad ratios (one per
// unit of a panel), and write the report, the series, the chart, the
// loadings and the results document.
#pragma once

#include "zlevo/error.h"
#include "zlevo/reading.h"
#include "zlevo/read.h"
#include "zlevo/select.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/aggregate.h"
#include "zlevo/estimation.h"
#include "zlevo/estimate.h"
#include "zlevo/report.h"
#include "zlevo/series_csv.h"
#include "zlevo/mood_plot.h"
#include "zlevo/loadings_csv.h"
#include "zlevo/panel.h"
#include "zlevo/panel_report.h"
#include "zlevo/panel_plot.h"
#include "zlevo/results.h"
#include "zlevo/bootstrap.h"
#include "zlevo/bands_output.h"
