/*
 * Builds the UI object tree as one batch and returns its controller. BuildUI makes the canvas and
 * the UIManager, fills in the camera references, then hands both to one builder per screen, each
 * of which adds its part. The order of those calls decides what covers what. When no camera is
 * tagged MainCamera, the camera steps are skipped and their references keep their defaults.
 */
#include "screens/ui_scene.h"

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "screens/end_screens.h"
#include "screens/home_screen.h"
#include "screens/hud_screen.h"
#include "screens/skin_screen.h"
#include "screens/ui_manager.h"
#include "screens/unlock_panels.h"
#include "ui/camera_canvas_scaler.h"

namespace {

constexpr engine::Vec2 kReferenceResolution{450.0f, 800.0f};
// The big score of the alternate UI: at the top of the view, behind the course.
constexpr engine::Vec3 kBigScorePosition{0.0f, 6.3f, 10.0f};
constexpr int kBigScoreOrder = -30;

engine::Camera* FindMainCamera(engine::Scene& scene) {
    for (engine::Camera* camera : scene.FindObjectsOfType<engine::Camera>(true)) {
        if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

/// The object holding the camera, at local position zero, so a shake of it moves the view.
engine::GameObject* CameraContainer(engine::Scene& scene, engine::Camera& camera) {
    engine::Transform& transform = camera.GetTransform();
    // An existing parent is reused where it stands, so a camera that already has a container is
    // not wrapped again.
    if (engine::Transform* parent = transform.GetParent()) return &parent->GetGameObject();
    engine::GameObject* container = scene.CreateObject("CameraContainer");
    // The camera keeps its world placement while it changes parent, so the view does not jump.
    transform.SetParent(&container->GetTransform(), true);
    return container;
}

// The text is a child of the camera, so its position is an offset in view space and it follows the
// camera, shakes included. It starts hidden.
engine::TextMesh* AddBigScore(engine::Scene& scene, engine::Camera& camera) {
    engine::GameObject* object = scene.CreateObject("ScoreBig", &camera.GetTransform());
    object->GetTransform().SetLocalPosition(kBigScorePosition);
    auto* text = object->AddComponent<engine::TextMesh>();
    text->SetText("0");
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetFontSize(100);
    text->SetCharacterSize(0.3f);
    text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    text->SetSortingOrder(kBigScoreOrder);
    object->SetActive(false);
    return text;
}

engine::GameObject* AddCanvas(engine::Scene& scene, engine::Camera* camera) {
    engine::GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Without a camera the canvas keeps its default render mode.
    if (camera) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    auto* scaler = root->AddComponent<CameraCanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    // Fitting the whole layout means the smaller ratio wins: a 900 x 2000 screen gives 900 / 450 =
    // 2 and 2000 / 800 = 2.5, so the scale is 2 and height is left over.
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    root->AddComponent<engine::GraphicRaycaster>();
    return root;
}

}  // namespace

UIManager* BuildUI(engine::Scene& scene) {
    // Every object below belongs to this batch, so each path out of the function must reach
    // EndBuild.
    scene.BeginBuild();
    if (!scene.FindObjectOfType<engine::EventSystem>(true)) {
        scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    engine::Camera* camera = FindMainCamera(scene);
    engine::GameObject* canvas = AddCanvas(scene, camera);
    auto* ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    UIManager::EditorReferences& r = ui->references;
    r.canvasGroup = canvas->AddComponent<engine::CanvasGroup>();
    if (camera) {
        r.mainCamera = camera;
        r.cameraContainer = CameraContainer(scene, *camera);
        r.scoreBigText = AddBigScore(scene, *camera);
    }

    // Drawing order: later siblings over earlier ones.
    BuildFlash(*canvas, *ui);
    BuildBestScoreCenter(*canvas, *ui);
    BuildHud(*canvas, *ui);
    BuildFloatingTexts(*canvas, *ui);
    BuildHomeScreen(*canvas, *ui);
    // Over the heads-up display and home screen, but under the end screens and panels built after
    // it.
    BuildUnlockNotification(*canvas, *ui);
    BuildExtraLife(*canvas, *ui);
    BuildGameOver(*canvas, *ui);
    BuildLevelSuccess(*canvas, *ui);
    BuildSkinScreen(*canvas, *ui);
    // The pop-up and the description come last so that they cover the skin screen too.
    BuildUnlockPopup(*canvas, *ui);
    BuildUnlockDescription(*canvas, *ui);
    scene.EndBuild();
    return ui;
}
