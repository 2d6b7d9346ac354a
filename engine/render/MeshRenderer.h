// What a scene object looks like in the world: one primitive mesh drawn with an ordered list of
// material slots. Decor is built from these (a kiosk is a box and a cone), and the building's parts
// switch one slot per prestige level. A primitive has one surface, so the renderer draws slot 0; the
// other slots ride along for the decor that swaps them. The game only reads and replaces the
// material list and the movable flag.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Record.h"
#include "engine/render/Material.h"

namespace engine {

class SceneObject;

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    // Unit-sized, centred on the object: a box and a sphere of size 1, a 1 x 1 plane facing +Y, a
    // cylinder, capsule and cone of height 1 and diameter 1 standing along +Y.
    enum class Primitive { Box = 0, Plane = 1, Cylinder = 2, Sphere = 3, Capsule = 4, Cone = 5 };
    ENGINE_ENUM_VALUES(Primitive, {"Box", Primitive::Box}, {"Plane", Primitive::Plane},
                       {"Cylinder", Primitive::Cylinder}, {"Sphere", Primitive::Sphere},
                       {"Capsule", Primitive::Capsule}, {"Cone", Primitive::Cone})
    // A slot holds a shared material record, or none (the renderer's default look).
    using MaterialList = std::vector<RecordRef<Material>>;

    void Reflect(Reflector& r) override {
        r.Field("m_Primitive", m_Primitive);
        r.Field("m_Materials", m_Materials);
        r.Field("m_IsMovable", m_IsMovable);
    }

    Primitive GetPrimitive() const { return m_Primitive; }
    void SetPrimitive(Primitive primitive) { m_Primitive = primitive; }

    // --- Material slots ---
    // A copy of the slots: change it and give it back with SetSharedMaterials, so that a renderer
    // never sees a half-changed list.
    MaterialList GetSharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(MaterialList materials) { m_Materials = std::move(materials); }
    int GetMaterialCount() const { return static_cast<int>(m_Materials.size()); }
    // The material of slot `index`, or nullptr for an empty slot or an index out of range.
    const Material* GetMaterial(int index) const;

    // --- Movable ---
    // A renderer that is not movable may be baked with the static scenery; one that moves, scales or
    // hides at run time (places that open with an effect) must say so.
    bool IsMovable() const { return m_IsMovable; }
    void SetMovable(bool isMovable) { m_IsMovable = isMovable; }
    // Marks every renderer of the tree under `root` movable, inactive ones included.
    static void MarkMovable(const SceneObject& root);

private:
    Primitive m_Primitive = Primitive::Box;
    MaterialList m_Materials;
    bool m_IsMovable = false;
};

}  // namespace engine
