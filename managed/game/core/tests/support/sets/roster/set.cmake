# The default roster's starting items, which every new profile is given.
set(SET_RESOURCE_OBJECTS Items/Cap=90000 Items/Coat=90010 Items/Charm=90020 Items/Boots=90030)
