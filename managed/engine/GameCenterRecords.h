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

    PRAVIX_FIELD(m_Identifier, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_Title, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_Image, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_AchievedDescription, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_UnachievedDescription, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_Hidden, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_Points, pravix::kFieldPublic, int32_t);

    AchievementDescription* ToAchievementDescription() const;
};

struct GcAchievementData
{
    PRAVIX_VALUE_TYPE(GcAchievementData)

    PRAVIX_FIELD(m_Identifier, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_PercentCompleted, pravix::kFieldPublic, double);
    PRAVIX_FIELD(m_Completed, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_Hidden, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_LastReportedDate, pravix::kFieldPublic, int32_t);

    Achievement* ToAchievement() const;
};

struct GcScoreData
{
    PRAVIX_VALUE_TYPE(GcScoreData)

    PRAVIX_FIELD(m_Category, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_ValueLow, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_ValueHigh, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_Date, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(m_FormattedValue, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_PlayerID, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(m_Rank, pravix::kFieldPublic, int32_t);

    Score* ToScore() const;
};

struct GcUserProfileData
{
    PRAVIX_VALUE_TYPE(GcUserProfileData)

    PRAVIX_FIELD(userName, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(userID, pravix::kFieldPublic, pravix::Object*);
    PRAVIX_FIELD(isFriend, pravix::kFieldPublic, int32_t);
    PRAVIX_FIELD(image, pravix::kFieldPublic, pravix::Object*);

    UserProfile* ToUserProfile() const;
    // Stores the converted profile at the index; an index outside the array is logged and dropped.
    void AddToArray(pravix::Ref<pravix::Array<pravix::Ref<UserProfile>>>& array, int32_t index) const;
};
} // namespace TessalyEngine::SocialPlatforms::GameCenter
