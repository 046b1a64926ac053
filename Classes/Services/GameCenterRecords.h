#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Pravix/ScriptingTypes.h"

// The value types of the managed Game Center API that the bridge fills field by field, in their
// managed layout. Strings are managed strings, null when Game Center gives no text.

struct GcUserProfileData
{
    ManagedObjectPtr userName;
    ManagedObjectPtr userID;
    int32_t isFriend;
    ManagedObjectPtr image;
};

struct GcAchievementDescriptionData
{
    ManagedObjectPtr identifier;
    ManagedObjectPtr title;
    ManagedObjectPtr image;
    ManagedObjectPtr achievedDescription;
    ManagedObjectPtr unachievedDescription;
    int32_t hidden;
    int32_t points;
};

struct GcAchievementData
{
    ManagedObjectPtr identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    // Seconds since 1970-01-01 UTC.
    int32_t lastReportedDate;
};

struct GcScoreData
{
    ManagedObjectPtr category;
    uint32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    ManagedObjectPtr formattedValue;
    ManagedObjectPtr playerID;
    int32_t rank;
};

extern const char* const kGameCenterNamespace;

// A managed string of the text; null for an empty text, which Game Center gives when it has none.
ManagedObjectPtr GameCenterStringOrNull(const std::string& text);
