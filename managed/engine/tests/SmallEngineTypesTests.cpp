#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Attributes.h"
#include "managed/engine/GenericStack.h"

namespace
{
using pravix::Ref;
using pravix::RuntimeType;
using TessalyEngine::RuleTextAttribute;

RuntimeType* TypeOf(pravix::Class* klass)
{
    return static_cast<RuntimeType*>(klass->SystemType());
}

TEST(SmallEngineTypes, TheGenericStackIsTheClassLibrarysStackFoundByItsEngineName)
{
    pravix::Class* klass = pravix::FindClassByFullName("TessalyEngine.GenericStack");
    ASSERT_EQ(TessalyEngine::GenericStack::StaticClass(), klass);
    EXPECT_TRUE(pravix::Stack::StaticClass()->IsAssignableFrom(klass));
    auto* stack = pravix::NewObject<TessalyEngine::GenericStack>();
    EXPECT_EQ(0, stack->GetCount());
    EXPECT_EQ(16, stack->Capacity());
}

TEST(SmallEngineTypes, ARuleTextRecordsItsCodesNameOrItsTextAndAnAlignmentStartsAtOne)
{
    const std::pair<TessalyEngine::RuleCode, const char*> codes[] = {
        {TessalyEngine::kRuleCodeGeneral, "General"},
        {TessalyEngine::kRuleCodeNaming, "Naming"},
        {TessalyEngine::kRuleCodePerformance, "Performance"},
        {TessalyEngine::kRuleCodeCompatibility, "Compatibility"},
    };
    RuntimeType* type = TypeOf(RuleTextAttribute::StaticClass());
    pravix::ConstructorInfo* byCode = type->GetConstructor(
        pravix::Array<Ref<RuntimeType>>::From({TypeOf(pravix::ClassOf<TessalyEngine::RuleCode>())}));
    ASSERT_NE(nullptr, byCode);
    for (const auto& [code, name] : codes)
    {
        EXPECT_EQ(name, pravix::NewObject<RuleTextAttribute>(code)->ToString()->ToUTF8());
        // Reflection builds it as an applied attribute is built.
        auto* built = static_cast<RuleTextAttribute*>(
            byCode->Invoke(pravix::Array<Ref<pravix::Object>>::From({pravix::BoxValue(code)})));
        EXPECT_EQ(name, built->m_Text->ToUTF8());
    }
    EXPECT_EQ("keep it short",
              pravix::NewObject<RuleTextAttribute>(pravix::Str("keep it short"))->ToString()->ToUTF8());
    EXPECT_EQ(1, pravix::NewObject<TessalyEngine::StructAlignmentAttribute>()->m_Align);
}
} // namespace
