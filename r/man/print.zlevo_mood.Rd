\name{print.zlevo_mood}
\alias{print.zlevo_mood}
\alias{summary.zlevo_mood}
\alias{print.summary.zlevo_mood}
\alias{plot.zlevo_mood}
\alias{as.data.frame.zlevo_mood}
\title{Show, report, plot and tabulate an estimated Mood}
\description{
  Methods for the result of \code{\link{mood}}: \code{print} a short
  summary, \code{summary} the program's log (the iteration history, the
  loadings, the scale of the Mood and the variance accounting),
  \code{plot} the Mood over time, and \code{as.data.frame} the Mood per
  period.
}
\usage{
\method{print}{zlevo_mood}(x, ...)
\method{summary}{zlevo_mood}(object, ...)
\method{print}{summary.zlevo_mood}(x, ...)
\method{plot}{zlevo_mood}(x, dimensions = seq_along(x$converged),
     col = c("black", "firebrick"), main = NULL, xlab = "", ylab = "Mood", ...)
\method{as.data.frame}{zlevo_mood}(x, row.names = NULL, optional = FALSE, ...)
}
\arguments{
  \item{x, object}{the result of \code{\link{mood}} (or of \code{summary}).}
  \item{dimensions}{the dimensions to draw.}
  \item{col}{their colours.}
  \item{main, xlab, ylab}{titles; \code{main} defaults to the periods the
    Mood covers.}
  \item{row.names}{row names for the table, or \code{NULL}.}
  \item{optional}{not used.}
  \item{...}{passed to \code{\link[graphics]{plot.default}} by \code{plot};
    not used by the others.}
}
\value{
  \code{print} and \code{plot} return \code{x} invisibly; \code{summary}
  an object of class \code{"summary.zlevo_mood"} holding the log and the
  tables \code{loadings}, \code{iterations}, \code{variance} and
  \code{scale}; \code{as.data.frame} the \code{mood} table.
}
\details{
  The log is the one the program writes to \code{<root>.log} for the same
  readings and options, but that its first line names the data frame. The
  plot draws one line per dimension against the periods' first days (a
  period whose Mood is not finite breaks the line), with a band as a
  shaded area when the estimation has one.
}
\examples{
m <- mood(poll)
print(m)
summary(m)
plot(m)
as.data.frame(m)[1:3, ]
}
