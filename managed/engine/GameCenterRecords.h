#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/SocialResults.h"

// The records native Game Center code writes field by field, in this layout; strings are managed strings,
// images managed textures (null until they arrive).
namespace TessalyEngine::SocialPlatforms::GameCenter
{
struct GcAchievementDescriptionData
{
    PRAVIX_VALUE_TYPE(GcAchievementDescriptionData)

    pravix::Object* m_Identifier;
    pravix::Object* m_Title;
    pravix::Object* m_Image;
    pravix::Object* m_AchievedDescription;
    pravix::Object* m_UnachievedDescription;
    int32_t m_Hidden;
    int32_t m_Points;

    AchievementDescription* ToAchievementDescription() const;
};

struct GcAchievementData
{
    PRAVIX_VALUE_TYPE(GcAchievementData)

    pravix::Object* m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate;

    Achievement* ToAchievement() const;
};

struct GcScoreData
{
    PRAVIX_VALUE_TYPE(GcScoreData)

    pravix::Object* m_Category;
    int32_t m_ValueLow;
    int32_t m_ValueHigh;
    int32_t m_Date;
    pravix::Object* m_FormattedValue;
    pravix::Object* m_PlayerID;
    int32_t m_Rank;

    Score* ToScore() const;
};

struct GcUserProfileData
{
    PRAVIX_VALUE_TYPE(GcUserProfileData)

    pravix::Object* userName;
    pravix::Object* userID;
    int32_t isFriend;
    pravix::Object* image;

    UserProfile* ToUserProfile() const;
    // Stores the converted profile at the index; an index outside the array is logged and dropped.
    void AddToArray(pravix::Ref<pravix::Array<pravix::Ref<UserProfile>>>& array, int32_t index) const;
};
} // namespace TessalyEngine::SocialPlatforms::GameCenter
