# Writes the R data sets that the statistics tables need as small CSVs. Run by
# extract_packages.sh with the unpacked site library and the output folder as arguments.
# Data sets are read from each package's lazy-load database, so no package is attached
# (rcdk would otherwise need Java).
args <- commandArgs(trailingOnly = TRUE)
lib <- args[1]
out <- args[2]

dataset <- function(pkg, name) {
    e <- new.env()
    lazyLoad(file.path(lib, pkg, "data", "Rdata"), envir = e)
    get(name, envir = e)
}

# "VERSION," so the source line reads "PACKAGE VERSION, DATA SET, licence"
version <- function(pkg) paste0(read.dcf(file.path(lib, pkg, "DESCRIPTION"), fields = "Version")[1, 1], ",")

save <- function(df, file, source) {
    con <- file(file.path(out, file), "w", encoding = "UTF-8")
    writeLines(paste("#", source), con)
    write.csv(df, con, row.names = FALSE)
    close(con)
}

x77 <- datasets::state.x77
save(data.frame(name = state.name, abbreviation = state.abb,
                area_mi2 = x77[, "Area"], life_exp_1969_71 = x77[, "Life Exp"]),
     "state-x77.csv",
     paste("source: Debian r-base-core", paste0(R.version$major, ".", R.version$minor, ","),
           "R datasets state.x77 and state.abb, GPL-2 / US Department of Commerce, public domain"))

us <- dataset("spData", "us_states_df")
save(data.frame(name = us$state, median_income_15 = us$median_income_15),
     "us-states-income.csv",
     paste("source: Debian r-cran-spdata", version("spData"), "us_states_df, CC0-1.0"))

gm <- dataset("dslabs", "gapminder")
g15 <- gm[gm$year == 2015 & !is.na(gm$life_expectancy), c("country", "life_expectancy")]
save(g15, "dslabs-life-expectancy-2015.csv",
     paste("source: Debian r-cran-dslabs", version("dslabs"),
           "gapminder (year 2015), Artistic-2.0 / Gapminder CC BY 4.0"))
usp <- gm[gm$country == "United States" & gm$year >= 2000 & !is.na(gm$population),
          c("year", "population")]
save(usp, "dslabs-us-population.csv",
     paste("source: Debian r-cran-dslabs", version("dslabs"),
           "gapminder (United States), Artistic-2.0 / Gapminder CC BY 4.0"))

pwt <- dataset("pwt9", "pwt9.1")
p14 <- pwt[pwt$year == 2014 & pwt$isocode %in% c("HKG", "MAC"),
           c("country", "isocode", "rgdpe", "pop")]
p14$gdp_per_head <- round(p14$rgdpe / p14$pop)
save(p14, "pwt9-2014.csv",
     paste("source: Debian r-cran-pwt9", version("pwt9"),
           "pwt9.1 (year 2014; rgdpe in million 2011 US$, pop in millions), data CC BY 4.0 (Penn World Table 9.1)"))

bp <- dataset("rcdk", "bpdata")
save(data.frame(name = rownames(bp), bp_kelvin = bp$BP), "rcdk-bpdata.csv",
     paste("source: Debian r-cran-rcdk", version("rcdk"), "bpdata, LGPL-2"))

pop <- dataset("carData", "USPop")
save(pop[pop$year >= 1890, ], "cardata-uspop.csv",
     paste("source: Debian r-cran-cardata", version("carData"),
           "USPop (census population in millions), GPL-2+ / US Census, public domain"))
