#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Each is one unit across, but a capsule and a cylinder are two high and a plane, which faces up,
// ten across. A quad faces a camera that looks along +z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

const char* ToString(PrimitiveType type);

// A convex shape. Three vertices make a triangle, clockwise as seen from outside.
struct Mesh {
  // The run's one mesh of that shape.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

  std::string name;
  std::vector<Vec3> vertices;
};

// Gives its object a shape.
class MeshHolder : public Component {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
};

// Shows its object's mesh in the material's colour, each face the darker the more it is turned
// away.
class MeshRenderer : public Renderer {
 public:
  void DrawWith(DrawContext& context, const Material& with) override;
};

// A new object, named after the shape, with a mesh holder, a mesh renderer and a collider.
SceneObject& CreatePrimitive(PrimitiveType type);

}  // namespace engine
