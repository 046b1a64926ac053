# The clips the game plays by name, each a short silence. The typing ticks and the empty countdown's
# sound stay out: their tests count each play by the line that names its missing clip.
set(SET_RESOURCE_OBJECTS
  Sounds/DuelGuard=90100
  Sounds/DuelGuardTap=90101
  Sounds/DuelPanel=90102
  Sounds/DuelHurt=90103
  Sounds/DuelCombo=90104
  Sounds/DuelOpponentHurt=90105
  Sounds/DuelMiss=90106
  Sounds/DuelBlock=90107
  Sounds/DuelTriumph=90108
  Sounds/DuelDefeat=90109
  Sounds/DuelAssemble=90110
  Sounds/FighterCraft=90111
  Sounds/PerkTake=90112
  Sounds/PerkReturn=90113
  Sounds/TitleTheme=90114
  Sounds/ManagementTheme=90115
  Sounds/slot_confirm=90117
  Sounds/voice_fall_3=90120
  Sounds/Purchase=90121
  Sounds/Choose=90122
  Sounds/unit_ready=90123
  Sounds/DuelTheme=90124)
