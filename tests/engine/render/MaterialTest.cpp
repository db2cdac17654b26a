/*
 * Checks who shares a material and who owns a copy. Renderers given the same shared material see
 * each other's changes until one of them asks for its own material, which puts a private instance
 * in its slot. The tests compare pointers to tell sharing from copying, then change one side and
 * read the other. Shader lookup by name is covered at the end, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/testkit/core/SimulatedWorld.h"

using namespace engine;

namespace {

class MaterialTest : public testing::Test {
 protected:
  // Makes a new object on each call, and a null material leaves the renderer empty.
  MeshRenderer* AddRenderer(const MaterialPtr& shared) {
    auto* renderer = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    return renderer;
  }

  testkit::SimulatedWorld sim;
  // GoogleTest builds the fixture anew for each test, so changes to this material do not carry
  // over.
  MaterialPtr shared = Material::Create(Shader::Find("Standard"), "Tank");
};

TEST_F(MaterialTest, MaterialIsAnInstanceMadeOnFirstUseAndSharedMaterialStaysUntouched) {
  shared->SetMainColor(Color::Red());
  MeshRenderer* a = AddRenderer(shared);
  MeshRenderer* b = AddRenderer(shared);
  EXPECT_FALSE(a->HasMaterialInstance());

  // This getter changes the renderer: the first call copies the shared material and puts the copy
  // in the slot.
  MaterialPtr own = a->GetMaterial();
  ASSERT_NE(own, shared);
  EXPECT_TRUE(a->HasMaterialInstance());
  EXPECT_EQ(own->GetName(), "Tank (Instance)");
  EXPECT_EQ(own->GetMainColor(), Color::Red());  // starts as a copy
  EXPECT_EQ(a->GetMaterial(), own);              // made once
  EXPECT_EQ(a->GetSharedMaterial(), own);        // the slot now holds the instance

  own->SetMainColor(Color::Blue());
  own->EnableKeyword("_EMISSION");
  EXPECT_EQ(shared->GetMainColor(), Color::Red());
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
  // Only the renderer that asked got an instance; the other still holds the shared material.
  EXPECT_EQ(b->GetSharedMaterial(), shared);

  // A change to the shared material reaches every renderer still holding it.
  shared->SetFloat("_AlphaFactor", 0.5f);
  EXPECT_FLOAT_EQ(b->GetSharedMaterial()->GetFloat("_AlphaFactor"), 0.5f);
  // The instance was copied before this value was set, so it has no such parameter and reads 0.
  EXPECT_FLOAT_EQ(own->GetFloat("_AlphaFactor"), 0.0f);
}

TEST_F(MaterialTest, SetMaterialGivesEachRendererItsOwnCopy) {
  MeshRenderer* a = AddRenderer(nullptr);
  MeshRenderer* b = AddRenderer(nullptr);
  // Both renderers are handed the same material, yet each ends up with a different one.
  a->SetMaterial(shared);
  b->SetMaterial(shared);
  ASSERT_NE(a->GetMaterial(), b->GetMaterial());
  // Changes the copy held by a, so neither b nor the material passed in may follow.
  a->GetMaterial()->SetShader(Shader::Find("ShaderGraph/StealthShader"));
  EXPECT_EQ(b->GetMaterial()->GetShader()->GetName(), "Standard");
  EXPECT_EQ(shared->GetShader()->GetName(), "Standard");
}

TEST_F(MaterialTest, SharedMaterialPutBackDropsTheInstance) {
  MeshRenderer* wheel = AddRenderer(shared);
  MaterialPtr own = wheel->GetMaterial();
  wheel->SetSharedMaterial(shared);
  EXPECT_FALSE(wheel->HasMaterialInstance());
  EXPECT_EQ(wheel->GetSharedMaterial(), shared);
  // Asking again copies the shared material anew instead of bringing back the dropped instance.
  EXPECT_NE(wheel->GetMaterial(), own);  // a fresh instance
}

TEST_F(MaterialTest, EverySlotGetsItsOwnInstance) {
  MeshRenderer* body = AddRenderer(nullptr);
  MaterialPtr second = Material::Create(Shader::Find("Standard"), "Track");
  // The null slot stays null and keeps its place, so indices match between the shared and the
  // instanced list.
  body->SetSharedMaterials({shared, second, nullptr});
  std::vector<MaterialPtr> own = body->GetMaterials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0]->GetName(), "Tank (Instance)");
  EXPECT_EQ(own[1]->GetName(), "Track (Instance)");
  EXPECT_EQ(own[2], nullptr);
  // As with a single material, fetching the list has put the instances into the slots.
  EXPECT_EQ(body->GetSharedMaterials()[1], own[1]);
}

TEST_F(MaterialTest, EmptyRendererHasNoMaterial) {
  MeshRenderer* empty = AddRenderer(nullptr);
  EXPECT_EQ(empty->GetMaterial(), nullptr);
  // Asking an empty renderer for its material makes nothing, so no instance is recorded.
  EXPECT_FALSE(empty->HasMaterialInstance());
}

TEST_F(MaterialTest, ParametersNeverSetReadAsZero) {
  EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
  // An unset color reads as Clear, so HasProperty is the way to tell unset from set to zero.
  EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::Clear());
  EXPECT_FLOAT_EQ(shared->GetFloat("_AlphaFresnelPower"), 0.0f);
  shared->SetColor("_EmissionColor", Color::White());
  EXPECT_TRUE(shared->HasProperty("_EmissionColor"));
  shared->EnableKeyword("_EMISSION");
  shared->DisableKeyword("_EMISSION");
  // Disabling a keyword that was never enabled must be accepted quietly.
  shared->DisableKeyword("_NEVER_SET");
  EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
}

TEST(ShaderTest, FoundByNameAndUnknownNamesAreNull) {
  // Has to exist before the failing lookup below, whose warning it records.
  LogCapture log;
  const Shader* stealth = Shader::Find("ShaderGraph/StealthShader");
  ASSERT_NE(stealth, nullptr);
  // Lookups of one name give the same pointer, so shaders can be compared by address.
  EXPECT_EQ(stealth, Shader::Find("ShaderGraph/StealthShader"));
  EXPECT_EQ(Shader::Find("Missing/Shader"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "shader not found: Missing/Shader"));
  const Shader* added = Shader::Register("Custom/Bush");
  EXPECT_EQ(Shader::Find("Custom/Bush"), added);
  // Registering a known name returns the existing shader and makes no second one.
  EXPECT_EQ(Shader::Register("Custom/Bush"), added);
}

}  // namespace
