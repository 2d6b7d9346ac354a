/*
 * Loads a small scene and its material records from JSON and checks what the renderers made of
 * them. The fixture's constructor writes the records first and then loads the scene that refers to
 * them by name; Kiosk and Sign fetch the two renderers from the loaded tree. The tests cover the
 * material slots, replacing the list, marking a whole tree as movable, and refusing texture paths
 * that leave the data folder.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "../data/DataTestSupport.h"
#include "engine/render/Material.h"

namespace {

using datatest::Contains;
using datatest::DataErrorOf;
using engine::Material;
using engine::MeshRenderer;

// A kiosk: a box with a wall and a roof slot, the roof left empty; its sign (inactive) is a plane.
class MeshRendererTest : public datatest::DataLoadTest {
protected:
    MeshRendererTest() {
        // Both types are registered before anything is loaded, because the JSON refers to them by
        // their type names.
        m_RecordTypes.Register<Material>();
        m_Components.Register<MeshRenderer>();
        m_Files.Write("records/materials/red.json", R"({"type": "Material", "m_Color": [0.9, 0.1, 0.1, 1]})");
        m_Files.Write("records/materials/wood.json", R"({"type": "Material", "m_Texture": "textures/wood.png"})");
        LoadScene(R"({"objects": [{"name": "Kiosk", "components": [
            {"type": "MeshRenderer", "m_Primitive": 0, "m_Materials": ["materials/red", null]}],
            "children": [{"name": "Sign", "active": false, "components": [
                {"type": "MeshRenderer", "m_Primitive": 1, "m_Materials": ["materials/wood"]}]}]}]})");
    }

    MeshRenderer& Kiosk() { return *GetScene().FindObject("Kiosk")->GetComponent<MeshRenderer>(); }
    // The sign is inactive, so it is reached through its parent's children.
    MeshRenderer& Sign() { return *GetScene().GetRoot(0).FindChild("Sign")->GetComponent<MeshRenderer>(); }
};

TEST_F(MeshRendererTest, APrimitiveWithOrderedSharedMaterialSlots) {
    EXPECT_EQ(Kiosk().GetPrimitive(), MeshRenderer::Primitive::Box);
    EXPECT_EQ(Sign().GetPrimitive(), MeshRenderer::Primitive::Plane);
    // The null in the JSON counts as a slot, so the materials after an empty slot would keep their
    // index.
    ASSERT_EQ(Kiosk().GetMaterialCount(), 2);
    const Material& red = m_Records.Get<Material>("materials/red");
    // Compares addresses: the slot must point at the very record that the record store hands out.
    EXPECT_EQ(Kiosk().GetMaterial(0), &red) << "shared, not copied";
    EXPECT_EQ(red.GetColor(), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    EXPECT_FALSE(red.HasTexture());
    EXPECT_EQ(Kiosk().GetMaterial(1), nullptr) << "an empty slot";
    // An index past the end or below zero gives null, the same answer as an empty slot, so callers
    // need one check for both.
    EXPECT_EQ(Kiosk().GetMaterial(2), nullptr);
    EXPECT_EQ(Kiosk().GetMaterial(-1), nullptr);
    EXPECT_EQ(Sign().GetMaterial(0)->GetTexture(), "textures/wood.png");
    // The wood record sets no colour, so this is the default.
    EXPECT_EQ(Sign().GetMaterial(0)->GetColor(), glm::vec4(1.0f)) << "white lets the texture show as it is";
}

TEST_F(MeshRendererTest, SwitchingASlotGoesThroughACopyOfTheList) {
    MeshRenderer::MaterialList materials = Kiosk().GetSharedMaterials();
    materials[1] = &m_Records.Get<Material>("materials/wood");
    EXPECT_EQ(Kiosk().GetMaterial(1), nullptr) << "the renderer keeps its list until given the new one";
    Kiosk().SetSharedMaterials(materials);
    EXPECT_EQ(Kiosk().GetMaterial(1), &m_Records.Get<Material>("materials/wood"));
    // Slot 0 came along in the copy, so handing the whole list back leaves it as it was.
    EXPECT_EQ(Kiosk().GetMaterial(0), &m_Records.Get<Material>("materials/red"));
}

TEST_F(MeshRendererTest, MarkingATreeMovableReachesInactiveRenderers) {
    EXPECT_FALSE(Kiosk().IsMovable());
    // Starts at the root and must reach the sign, a child whose object is inactive.
    MeshRenderer::MarkMovable(GetScene().GetRoot(0));
    EXPECT_TRUE(Kiosk().IsMovable());
    EXPECT_TRUE(Sign().IsMovable());
}

TEST_F(MeshRendererTest, ATextureMustStayInsideTheDataFolder) {
    // Three ways out: climbing at once, climbing after first entering a folder (in by one, out by
    // two), and an absolute path.
    for (const char* texture : {"../secret.png", "textures/../../secret.png", "/etc/passwd"}) {
        SCOPED_TRACE(texture);
        m_Files.Write("records/materials/bad.json",
                      std::string(R"({"type": "Material", "m_Texture": ")") + texture + "\"}");
        const std::string error = DataErrorOf([&] { m_Records.Get<Material>("materials/bad"); });
        // The error has to name both the record's file and the field in it, so that the author of
        // the data can find the mistake.
        EXPECT_TRUE(Contains(error, m_Files.Path("records/materials/bad.json") + ": /m_Texture: ")) << error;
    }
}

}  // namespace
