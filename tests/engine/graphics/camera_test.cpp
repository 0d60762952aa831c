/*
 * Checks how a camera maps between world points, screen pixels, rays and matrices, and which
 * camera counts as the main one. Screen points hold pixels in x and y, counted from the lower
 * left, and the distance along the view direction in z. The centre (270, 480) belongs to a 540 by
 * 960 screen, which holds until a test sets another resolution.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public EngineTest {
protected:
    // Sets tag and pose before adding the component, so the camera has both from its first moment.
    // The default tag makes it a candidate for Camera::main().
    Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler, const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PointInFrontLandsAtTheScreenCentre) {
    // A follow camera behind and above the runner, pitched down, turned with the road.
    for (Vector3 euler : {Vector3{0, 0, 0}, Vector3{30, 0, 0}, Vector3{20, 90, 0}, Vector3{10, 225, 5}}) {
        Camera* cam = MakeCamera("Cam", {3, 8, -10}, euler);
        Vector3 ahead = cam->transform->position() + cam->transform->forward() * 12;
        ExpectNear(cam->WorldToScreenPoint(ahead), {270, 480, 12});
        Destroy(cam->gameObject);
        // Destroy takes effect at the end of a frame, so a step is needed before the next camera
        // is made.
        Step();
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera("Cam", {0, 5, -10}, {15, 30, 0});
    // Changed after the camera was made, so the mapping must read the current size and not one
    // remembered from creation.
    Screen::SetResolution(1080, 1920);
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 7;
        for (Vector3 s :
             {Vector3{540, 960, 5}, Vector3{0, 0, 1}, Vector3{1080, 1920, 50}, Vector3{100, 1500, 20}}) {
            Vector3 world = cam->ScreenToWorldPoint(s);
            // The tolerance is in pixels here, hence wider than the default for world units.
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-2f);
        }
    }
    // Geometry of a perspective view: the top edge of a 60 degree view is 30 degrees up.
    cam->orthographic = false;
    cam->transform->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    // Half the view's height at distance 10: tan(30°) * 10 is about 5.77.
    float h = std::tan(30 * Mathf::Deg2Rad) * 10;
    ExpectNear(cam->WorldToScreenPoint({0, h, 10}), {540, 1920, 10});
    // Half the width is half the height times the aspect: 5.77 * 1080 / 1920 is about 3.25, which
    // lands on the right edge.
    ExpectNear(cam->WorldToScreenPoint({h * 1080.0f / 1920, 0, 10}), {1080, 960, 10});
    // Orthographic: the size is half the height in world units.
    cam->orthographic = true;
    cam->orthographicSize = 4;
    // With size 4 the view spans -4 to 4, so y = -4 is pixel row 0 whatever the depth.
    ExpectNear(cam->WorldToScreenPoint({0, -4, 3}), {540, 0, 3});
}

TEST_F(CameraTest, MatricesAgreeWithScreenPoints) {
    Camera* cam = MakeCamera("Cam", {2, 6, -8}, {25, -40, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // Worked out inside the loop because the projection depends on the mode just set.
        Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-3, 1, 4}, Vector3{5, 2, 2}}) {
            // Clip space by hand, then to pixels.
            float x = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
            float y = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
            // Row 2 is left out because it gives depth, which is not compared; w is needed for the
            // division below.
            float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
            Vector3 s = cam->WorldToScreenPoint(p);
            // Takes -1..1 to 0..width: x / w = 0 gives (0 + 1) * 0.5 * 540 = 270.
            EXPECT_NEAR((x / w + 1) * 0.5f * Screen::width(), s.x, 1e-2f);
            EXPECT_NEAR((y / w + 1) * 0.5f * Screen::height(), s.y, 1e-2f);
        }
    }
}

TEST_F(CameraTest, RayThroughTheCentreLooksForward) {
    Camera* cam = MakeCamera("Cam", {1, 2, 3}, {10, 50, 0});
    Ray ray = cam->ScreenPointToRay({270, 480, 0});
    ExpectNear(ray.direction, cam->transform->forward());
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, cam->transform->position() + cam->transform->forward() * cam->nearClipPlane);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but without the tag, so it must be passed over until it is tagged further down.
    Camera* hub = MakeCamera("HubCamera", {}, {}, "Untagged");
    Camera* first = MakeCamera("Main", {}, {});
    Camera* second = MakeCamera("Second", {}, {});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    hub->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), hub);
    // The other two are out for different reasons, one disabled and one on an inactive object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
