\name{mood}
\alias{mood}
\title{Estimate the Mood of survey series by dyad ratios}
\description{
  Estimates one latent time series, the Mood (or two, with
  \code{dimensions = 2}), from the readings of many short, irregular and
  overlapping survey series: each series is compared with itself across
  pairs of periods, the ratios are chained forwards and backwards in time,
  smoothed, weighted by each series' correlation with the result, and
  iterated until the correlations settle. The estimation is the Zlevo64
  program's own library: a data frame gives the numbers the program gives
  for a file of the same readings, bit for bit.
}
\usage{
mood(data, series = "varname", date = "date", value = "index",
     cases = "ncases", interval = "annual", multiple = 1, from = NULL,
     to = NULL, dimensions = 1, smoothing = TRUE, bootstrap = 0,
     resample = "series", level = 95, seed = 1, by = NULL, threads = NULL)
}
\arguments{
  \item{data}{a data frame with one reading per row.}
  \item{series}{the column of the series' labels (texts, factors or
    numbers); readings with the same label form one series.}
  \item{date}{the column of the readings' dates: \code{Date},
    \code{POSIXct} (the day it shows in its own time zone) or text, read as
    the program reads the dates of a csv file (\code{"1995-01-18"}, or
    month/day/year such as \code{"1/18/1995"}; a two-digit year up to the
    current year's last two digits lies in this century, a later one in the
    last).}
  \item{value}{the column of the readings' values (numbers), used in single
    precision as the program reads them.}
  \item{cases}{the column of the readings' case counts, which weigh the
    readings within a period (cut toward zero; 0 counts 1000), or
    \code{NULL}: every reading weighs the same (1000 cases, as the program
    weighs a reading without a count).}
  \item{interval}{the periods: \code{"daily"}, \code{"monthly"},
    \code{"quarterly"}, \code{"annual"} or \code{"years"} (spans of
    \code{multiple} years).}
  \item{multiple}{years per period with \code{interval = "years"}, 1 to
    9999; 1 otherwise.}
  \item{from, to}{the first and the last date of the window: a year (from 1
    January of it, or to 31 December) or a date (\code{Date},
    \code{POSIXct} or text as in \code{date}) naming the period it lies in;
    \code{NULL} takes the data's earliest or latest date. The window holds
    whole periods, at most 20,000 of them.}
  \item{dimensions}{1, or 2 for a second Mood estimated from what the first
    leaves unexplained.}
  \item{smoothing}{whether the forward and backward series are smoothed
    exponentially.}
  \item{bootstrap}{the number of bootstrap replicates for uncertainty
    bands: 0 (the default) for none, or 2 to 1,000,000.}
  \item{resample}{how a replicate's data are drawn: \code{"series"} draws,
    with replacement, as many series as the estimation kept (a series drawn
    twice enters twice); \code{"readings"} redraws every reading inside the
    window from its sampling error as a percentage of its case count
    (a value v on n cases becomes 100 * Binomial(n, v/100) / n; n = 1000
    with \code{cases = NULL}) and aggregates them again. A value outside 0
    to 100 inside the window cannot be redrawn: an error names its series,
    value and date.}
  \item{level}{the percentage of the replicates the band holds, 50 to
    99.9: it runs from the (100 - level)/2 to the (100 + level)/2
    percentile (as \code{quantile(type = 7)}).}
  \item{seed}{the seed of the replicates' random draws: a whole number
    from 0 to 2^53 (9007199254740992), the range in which R holds every
    whole number exactly; the program takes seeds up to 2^64 - 1. The same
    seed gives the same bands, whatever \code{threads} is. The estimation
    itself does not depend on it: its own random draws (in the smoothing
    search) start from 1, as the program's do.}
  \item{by}{\code{NULL}, or the name of a column of \code{data} whose
    values split the rows into units (countries, states, regions), each
    estimated on its own with the same arguments, exactly as \code{mood()}
    on that unit's rows alone (with the same \code{seed} for every unit's
    replicates). Texts, factors, numbers or logicals; a row with \code{NA}
    or \code{""} there belongs to no unit and is skipped. See Units.}
  \item{threads}{the number of threads the replicates run on, 1 to 1024;
    \code{NULL} (the default) takes one per core. The results never depend
    on it.}
}
\details{
  Rows with \code{NA} in a role column (\code{series}, \code{date},
  \code{value}, and \code{cases} unless it is \code{NULL}) are skipped,
  with one warning saying how many. Rows that the program's readers would
  refuse are skipped with one warning naming them and the reason: a date
  text that is no date, a year outside 1000 to 9999, a value beyond single
  precision, an empty label. The rows then take the program's order:
  series in the order their labels first appear, each by date.

  The program's calendar has a 29 February in every year divisible by 4,
  1900 and 2100 too; a daily period on such a day has no \code{Date}
  (\code{NA} in \code{start}).

  An estimation runs in one thread and can be interrupted between its
  iterations. The replicates run on \code{threads} threads of the
  library's own; R cannot interrupt them, only the estimation before them.
}
\section{Bands}{
  With \code{bootstrap} replicates the data are resampled that many times
  and estimated again with the same window, periods and options. Each
  dimension of a replicate is put on the full-sample Mood's scale before it
  counts: flipped when it correlates negatively with the full-sample Mood,
  then moved and stretched to its mean and standard deviation. A replicate
  whose dimension did not converge, whose Mood is not finite, or whose
  redrawn readings leave no series is left out of that dimension and
  counted; when more than 5\% are left out a warning says so. Per period
  the band is the \code{level} percent in the middle of the replicates,
  and \code{se} their standard deviation. The numbers are those of the
  program's \code{<root>-bands.csv} for the same readings, options and
  \code{--seed}, bit for bit.
}
\section{Units}{
  With \code{by}, the units are in the program's unit order: by number
  when the column holds numbers, or texts that all read as numbers (the
  smallest number of a name deciding); by the levels of a factor (as the
  program orders a Stata number column with value labels by its numbers);
  otherwise by the bytes of the names (\code{"B"} before \code{"a"}).
  \code{from} and \code{to} given hold for every unit; \code{NULL} takes
  each unit's own earliest or latest date. A unit with nothing to estimate
  (no series that varies in its window, or no window at all) is left out
  with a warning naming it and the reason; no unit left is an error.
}
\value{
  An object of class \code{"zlevo_mood"}, a list with
  \item{mood}{a data frame, one row per period: \code{period} (its text:
    \code{1990}, \code{1990q2}, \code{1990-03} or \code{1990-03-15}; the
    first year of a span of years), \code{start} (its first day, a
    \code{Date}) and \code{mood} (\code{mood1} and \code{mood2} for two
    dimensions), each followed with \code{bootstrap} by its band:
    \code{lower}, \code{upper} and \code{se} (\code{lower1}, ...,
    \code{se2}), as the program's bands csv orders them.}
  \item{loadings}{a data frame in the order of the program's log:
    \code{series}, \code{readings} (the periods in which it has a reading),
    \code{loading} (\code{loading1}, \code{loading2}: its correlation with
    each Mood), \code{mean} and \code{sd} of its readings.}
  \item{iterations}{a data frame: \code{dimension}, \code{iteration},
    \code{convergence}, \code{criterion}, \code{reliability},
    \code{alpha_forward} and \code{alpha_backward} (the smoothing
    constants; 1 is none).}
  \item{variance}{a data frame per dimension: \code{eigenvalue} estimate,
    its \code{maximum}, and the share \code{explained}.}
  \item{converged}{whether each dimension converged (one that did not keeps
    the recursion's scale and loadings of 0, with a warning).}
  \item{scale}{the \code{mean} and \code{sd} the Mood is put on.}
  \item{call}{the call.}
  \item{info}{the data's name, interval, multiple, dimensions, smoothing,
    the number of readings in the window, the number of series estimated,
    and the window's first and last day.}
  \item{left_out}{series left out with the reason (a period mean that
    cannot be computed), with a warning.}
  \item{skipped}{the rows skipped as unreadable: \code{row} and
    \code{reason}.}
  \item{bands}{with \code{bootstrap}: \code{replicates}, \code{resample},
    \code{level}, \code{seed} and a data frame \code{dimensions}, one row
    per dimension: \code{used} and \code{left_out} replicates, the latter
    by reason (\code{not_converged}, \code{not_finite}, \code{no_series}),
    and the band's \code{mean_width}; otherwise \code{NULL}.}
  \item{log}{the report the program writes to its log file (ending with
    the bands' section when there are bands); \code{summary} prints it.}

  With \code{by}, \code{mood}, \code{loadings}, \code{iterations},
  \code{variance}, \code{left_out} and \code{bands$dimensions} hold every
  estimated unit's rows, in unit order, after a first column \code{unit}
  (the unit's name as text); \code{converged} is a logical matrix and
  \code{scale} a numeric one, a row per unit (named by it) and a column per
  dimension (or \code{mean}, \code{sd}); \code{units} is a data frame of
  every unit of the column: \code{unit}, \code{estimated}, the
  \code{reason} it was left out, its \code{series}, \code{readings} and
  \code{periods}; \code{log} holds each unit's report after a line naming
  it ("Unit 2 of 3: South"); \code{skipped} counts rows of \code{data}.
}
\seealso{\code{\link{read_readings}} reads the program's input files;
  \code{\link{print.zlevo_mood}} shows the methods.}
\examples{
m <- mood(poll)
m
head(as.data.frame(m))
m$loadings[1:5, ]

# Quarters from 1995 to 2009, two dimensions, no smoothing.
q <- mood(poll, interval = "quarterly", from = 1995, to = as.Date("2009-12-31"),
          dimensions = 2, smoothing = FALSE)
plot(q)

# Bands from 50 replicates (use 1000 or so for a paper), and one Mood per
# region of a made-up split of the example's series.
b <- mood(poll, bootstrap = 50, level = 90, seed = 42, threads = 2)
b$bands$dimensions
plot(b)
regions <- transform(poll, region = ifelse(varname \%in\% unique(varname)[1:10], "North", "South"))
r <- mood(regions, by = "region", bootstrap = 20, threads = 2)
r
plot(r)
}
