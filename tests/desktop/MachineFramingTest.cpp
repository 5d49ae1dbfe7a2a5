// Every camera of the main scene shows the whole machine on the 720 x 1280 layout: each
// drawn part of it (the drum, the turning part and its housing, the track with its stops)
// lies inside the view, so a ball anywhere on the machine is not cut at a screen edge.
// Screens of another shape see more around the same view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/core/Engine.h"
#include "platform/render/Matrix.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace {

using platform::Object;
using platform::Vec3;

// Points of a part's drawn surface in the world: a box's corners, or points spread over a
// sphere (its outline on screen lies between them, well within a pixel).
std::vector<Vec3> Outline(const Object& o, const platform::MeshRenderer& mesh) {
    Vec3 s = mesh.size, ls = o.localScale();
    std::vector<Vec3> points;
    if (mesh.shape == platform::MeshShape::Sphere || mesh.shape == platform::MeshShape::Shell) {
        const int n = 2000;  // a sphere's size is its radius
        for (int i = 0; i < n; ++i) {
            float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / n;
            float r = std::sqrt(1 - y * y), turn = 2.39996323f * static_cast<float>(i);
            points.push_back(o.position() + Vec3{r * std::cos(turn) * s.x * ls.x, y * s.y * ls.y,
                                                 r * std::sin(turn) * s.z * ls.z});
        }
        return points;
    }
    Vec3 half{s.x * ls.x * 0.5f, s.y * ls.y * 0.5f, s.z * ls.z * 0.5f};
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                points.push_back(o.position() +
                                 o.rotation().Rotate({half.x * x, half.y * y, half.z * z}));
    return points;
}

void Parts(const Object& o, std::vector<const Object*>& out) {
    if (auto* mesh = o.GetComponent<platform::MeshRenderer>(); mesh && o.activeSelf())
        out.push_back(&o);
    for (const Object* child : o.children()) Parts(*child, out);
}

TEST(MachineFraming, EveryCameraShowsTheWholeMachine) {
    platform::HostOptions options;
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    engine->LoadScene(0);
    engine->Frame(1.0 / 60);
    Object* machine = engine->FindAny("Machine");
    ASSERT_NE(machine, nullptr);
    std::vector<const Object*> parts;
    Parts(*machine, parts);
    ASSERT_GT(parts.size(), 20u) << "the drum, the housing and the track";
    for (const char* name : {"CameraIntro", "CameraMain", "CameraPlay"}) {
        SCOPED_TRACE(name);
        Object* o = engine->FindAny(name);
        ASSERT_NE(o, nullptr);
        auto* camera = o->GetComponent<platform::Camera>();
        platform::Mat4 view =
            platform::Mat4::Perspective(camera->fieldOfView, 720.0f / 1280.0f, 0.1f, 200.0f) *
            platform::Mat4::LookAt(o->position(), camera->lookAt, {0, 1, 0});
        for (const Object* part : parts)
            for (Vec3 corner : Outline(*part, *part->GetComponent<platform::MeshRenderer>())) {
                Vec3 ndc = view.TransformPoint(corner);
                EXPECT_TRUE(ndc.x >= -1 && ndc.x <= 1 && ndc.y >= -1 && ndc.y <= 1)
                    << part->name() << " corner (" << corner.x << ", " << corner.y << ", "
                    << corner.z << ") shows at (" << ndc.x << ", " << ndc.y << ")";
            }
    }
}

}  // namespace
