# Writes the game's copy of the sample's bundle description: the same managers and sources, with the
# game's scenes as the build's scenes, in the order a player meets them. Run with -DSOURCE=... -DOUTPUT=...
file(READ ${SOURCE} text)
set(scenes "\"Assets/Scenes/Title.tessaly\", \"Assets/Scenes/Loading.tessaly\", \"Assets/Scenes/Battle.tessaly\", \"Assets/Scenes/Menu.tessaly\",")
string(APPEND scenes " \"Assets/Scenes/Shop.tessaly\", \"Assets/Scenes/Workshop.tessaly\", \"Assets/Scenes/MailRoom.tessaly\",")
string(APPEND scenes " \"Assets/Scenes/Options.tessaly\", \"Assets/Scenes/Team.tessaly\"")
string(APPEND scenes ", \"Assets/Scenes/Upgrades.tessaly\", \"Assets/Scenes/Improvements.tessaly\", \"Assets/Scenes/Ending.tessaly\", \"Assets/Scenes/Results.tessaly\", \"Assets/Scenes/NewGame.tessaly\", \"Assets/Scenes/Duel.tessaly\", \"Assets/Scenes/TeamReveal.tessaly\", \"Assets/Scenes/Dialogue.tessaly\", \"Assets/Scenes/Fighter.tessaly\", \"Assets/Scenes/Salvage.tessaly\"")
string(APPEND scenes ", \"Assets/Scenes/Opening.tessaly\", \"Assets/Scenes/Episodes.tessaly\", \"Assets/Scenes/UnitIntro.tessaly\"")
string(REGEX REPLACE "\"scenes\": \\[[^]]*\\]" "\"scenes\": [${scenes}]" game "${text}")
if(game STREQUAL text)
  message(FATAL_ERROR "${SOURCE} lists no scenes to replace")
endif()
file(WRITE ${OUTPUT} "${game}")
