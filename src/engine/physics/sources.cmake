list(APPEND BM_ENGINE_SOURCES
  engine/physics/box_collider.cpp
  engine/physics/capsule_collider.cpp
  engine/physics/collider.cpp
  engine/physics/physics_world.cpp
  engine/physics/plane_collider.cpp
  engine/physics/rigidbody.cpp
  engine/physics/sphere_collider.cpp
)
