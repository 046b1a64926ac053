#include "managed/engine/GameCenterRecords.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Debug.h"

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcAchievementData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcAchievementData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcAchievementData;
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcScoreData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcScoreData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcScoreData;
}

ENGINE_VALUE_TYPE_NAMED(TessalyEngine::SocialPlatforms::GameCenter::GcUserProfileData,
                        "TessalyEngine.SocialPlatforms.GameCenter", "GcUserProfileData")
{
    using TessalyEngine::SocialPlatforms::GameCenter::GcUserProfileData;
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
