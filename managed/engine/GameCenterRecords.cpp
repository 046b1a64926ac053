#include "managed/engine/GameCenterRecords.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Debug.h"

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
    c.Field("m_Identifier", &GcAchievementDescriptionData::m_Identifier);
    c.Field("m_Title", &GcAchievementDescriptionData::m_Title);
    c.Field("m_Image", &GcAchievementDescriptionData::m_Image);
    c.Field("m_AchievedDescription", &GcAchievementDescriptionData::m_AchievedDescription);
    c.Field("m_UnachievedDescription", &GcAchievementDescriptionData::m_UnachievedDescription);
    c.Field("m_Hidden", &GcAchievementDescriptionData::m_Hidden);
    c.Field("m_Points", &GcAchievementDescriptionData::m_Points);
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcAchievementData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcAchievementData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcAchievementData;
    c.Field("m_Identifier", &GcAchievementData::m_Identifier);
    c.Field("m_PercentCompleted", &GcAchievementData::m_PercentCompleted);
    c.Field("m_Completed", &GcAchievementData::m_Completed);
    c.Field("m_Hidden", &GcAchievementData::m_Hidden);
    c.Field("m_LastReportedDate", &GcAchievementData::m_LastReportedDate);
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcScoreData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcScoreData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcScoreData;
    c.Field("m_Category", &GcScoreData::m_Category);
    c.Field("m_ValueLow", &GcScoreData::m_ValueLow);
    c.Field("m_ValueHigh", &GcScoreData::m_ValueHigh);
    c.Field("m_Date", &GcScoreData::m_Date);
    c.Field("m_FormattedValue", &GcScoreData::m_FormattedValue);
    c.Field("m_PlayerID", &GcScoreData::m_PlayerID);
    c.Field("m_Rank", &GcScoreData::m_Rank);
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcUserProfileData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcUserProfileData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcUserProfileData;
    c.Field("userName", &GcUserProfileData::userName);
    c.Field("userID", &GcUserProfileData::userID);
    c.Field("isFriend", &GcUserProfileData::isFriend);
    c.Field("image", &GcUserProfileData::image);
}

namespace TessalyEngine::SocialPlatforms::GameCenter
{
namespace
{
pravix::String* Text(pravix::Object* string)
{
    return static_cast<pravix::String*>(string);
}
} // namespace

AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription() const
{
    return pravix::New<AchievementDescription>(Text(m_Identifier), Text(m_Title), m_Image, Text(m_AchievedDescription),
                                               Text(m_UnachievedDescription), m_Hidden != 0, m_Points)
        .Get();
}

Achievement* GcAchievementData::ToAchievement() const
{
    return pravix::New<Achievement>(Text(m_Identifier), m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                    DateFromUnixSeconds(m_LastReportedDate))
        .Get();
}

Score* GcScoreData::ToScore() const
{
    const int64_t value =
        static_cast<int64_t>((uint64_t(uint32_t(m_ValueHigh)) << 32) | uint64_t(uint32_t(m_ValueLow)));
    return pravix::New<Score>(Text(m_Category), value, Text(m_PlayerID), DateFromUnixSeconds(m_Date),
                              Text(m_FormattedValue), m_Rank)
        .Get();
}

UserProfile* GcUserProfileData::ToUserProfile() const
{
    return pravix::New<UserProfile>(Text(userName), Text(userID), isFriend == 1, 3, image).Get();
}

void GcUserProfileData::AddToArray(pravix::Ref<pravix::Array<pravix::Ref<UserProfile>>>& array, int32_t index) const
{
    if (array == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    if (index < 0 || index >= array->Length())
    {
        Debug::WriteInfo(pravix::Str("Failed to add a user profile: its index is outside the array."));
        return;
    }
    array->Data()[index] = ToUserProfile();
}
} // namespace TessalyEngine::SocialPlatforms::GameCenter
