#pragma once
#include "managed/game/services/GameEvent.h"

// Declares the event record class GameEvt<Name>: its fields in the order given, and a constructor that takes
// them in that order, stores them and posts the record under GameEvent::<Name>Key(). A field is one of
//   (Value, type, name)   a value in the record's table under its own name;
//   (Object, class, name) a managed object in the record's table, passed as a class pointer;
//   (Carried, class, name) a battle object the record carries outside its table (its class is a higher
//                          layer's, known here only by name);
//   (Optional, class, name) the same, null when the caller leaves it out (last fields only).
// The class's registration table is its GAME_CLASS line, as for any game class:
//   GAME_EVENT_RECORD(UnitMoved, (Carried, GridUnit, Unit), (Value, int32_t, Count));
#define GAME_EVENT_RECORD(Name, ...)                                                                                   \
    class GameEvt##Name : public GameEvent                                                                             \
    {                                                                                                                  \
        PRAVIX_OBJECT(GameEvt##Name, GameEvent)                                                                        \
    public:                                                                                                            \
        explicit GameEvt##Name(GAME_EVENT_EACH(GAME_EVENT_PARAMETER, GAME_EVENT_COMMA, __VA_ARGS__))                   \
            : GAME_EVENT_EACH(GAME_EVENT_INITIALISER, GAME_EVENT_COMMA, __VA_ARGS__)                                   \
        {                                                                                                              \
            Post<GameEvt##Name>(Name##Key());                                                                          \
        }                                                                                                              \
                                                                                                                       \
        GAME_EVENT_EACH(GAME_EVENT_MEMBER, GAME_EVENT_NOTHING, __VA_ARGS__)                                            \
    }

#define GAME_EVENT_PARAMETER(Kind, Type, Name) GAME_EVENT_PARAMETER_##Kind(Type, Name)
#define GAME_EVENT_PARAMETER_Value(Type, Name) Type Name
#define GAME_EVENT_PARAMETER_Object(Type, Name) Type* Name
#define GAME_EVENT_PARAMETER_Carried(Type, Name) Type* Name
#define GAME_EVENT_PARAMETER_Optional(Type, Name) Type* Name = nullptr

#define GAME_EVENT_INITIALISER(Kind, Type, Name) Name(Name)

#define GAME_EVENT_MEMBER(Kind, Type, Name) GAME_EVENT_MEMBER_##Kind(Type, Name);
#define GAME_EVENT_MEMBER_Value(Type, Name) PRAVIX_FIELD(Name, pravix::kFieldPublic, Type)
#define GAME_EVENT_MEMBER_Object(Type, Name) PRAVIX_FIELD(Name, pravix::kFieldPublic, pravix::Ref<Type>)
#define GAME_EVENT_MEMBER_Carried(Type, Name) pravix::Ref<Type> Name
#define GAME_EVENT_MEMBER_Optional(Type, Name) pravix::Ref<Type> Name

#define GAME_EVENT_COMMA() ,
#define GAME_EVENT_NOTHING()

// Applies Macro to each parenthesised field, Separator() between them; records have one to four fields.
#define GAME_EVENT_EACH(Macro, Separator, ...)                                                                         \
    GAME_EVENT_EACH_PICK(__VA_ARGS__, GAME_EVENT_EACH_4, GAME_EVENT_EACH_3, GAME_EVENT_EACH_2, GAME_EVENT_EACH_1)      \
    (Macro, Separator, __VA_ARGS__)
#define GAME_EVENT_EACH_PICK(a, b, c, d, Each, ...) Each
#define GAME_EVENT_EACH_1(M, S, a) M a
#define GAME_EVENT_EACH_2(M, S, a, b) M a S() M b
#define GAME_EVENT_EACH_3(M, S, a, b, c) M a S() M b S() M c
#define GAME_EVENT_EACH_4(M, S, a, b, c, d) M a S() M b S() M c S() M d
