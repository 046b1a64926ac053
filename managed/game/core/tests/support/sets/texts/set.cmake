# The languages the game reads text tables in: those the language settings load at start, then the content
# reader's data sheets, then the reference languages of reactions, identifiers, flags and durations.
set(SET_LANGUAGES en fr de ja es af ar be bg eu fo)
