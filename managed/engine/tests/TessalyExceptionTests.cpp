#include <gtest/gtest.h>

#include "Platform/Pravix/Class.h"
#include "managed/engine/TessalyException.h"

// Bindings create the exception by its name in the engine's assembly, then give it their text.
TEST(TessalyException, CreatedByNameItCarriesTheBindingsTextAndTheEngineResultCode)
{
    pravix::Class* klass = pravix::FindImage("TessalyEngine.dll")->FindClass("TessalyEngine", "TessalyException");
    ASSERT_EQ(TessalyEngine::TessalyException::StaticClass(), klass);

    pravix::Exception* raised = pravix::CreateException(klass, "Tag: Enemy is not defined.");
    ASSERT_NE(nullptr, raised);
    EXPECT_EQ("Tag: Enemy is not defined.", raised->GetMessage()->ToUTF8());
    EXPECT_EQ(static_cast<int32_t>(0x80004003), raised->GetHResult());

    auto* inner = pravix::NewObject<pravix::InvalidOperationException>();
    auto* wrapped = pravix::NewObject<TessalyEngine::TessalyException>(pravix::Str("outer"), inner);
    EXPECT_EQ(inner, wrapped->GetInnerException());
    EXPECT_EQ(static_cast<int32_t>(0x80004003), wrapped->GetHResult());
    EXPECT_FALSE(pravix::NewObject<TessalyEngine::TessalyException>()->GetMessage()->ToUTF8().empty());
}
