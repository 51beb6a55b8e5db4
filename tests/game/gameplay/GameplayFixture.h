// A run in a test: the application manager (configuration, catalog, save) from the core fixture, a
// GameManager in InGame with a Level behind it, and builders for small element and toothbrush
// objects made of plain boxes. Every builder runs inside a construction scope, so the authored fields
// are set before the components wake, as a template recipe does.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/ApplicationManagerFixture.h"
#include "game/core/Vibration.h"
#include "game/gameplay/CharacterModel.h"
#include "game/gameplay/ContentLibrary.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GpeElement.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ToothBrush.h"
#include "game/gameplay/ToothBrushModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

// The pieces of a head built by MakeHead.
struct HeadParts {
    // These are plain pointers that own nothing. The runtime holds the objects, and TearDown
    // destroys them all, so a HeadParts must not be read after the test body ends.
    game::GpeElement* element = nullptr;
    game::CharacterModel* model = nullptr;
    engine::SkinnedMeshRenderer* face = nullptr;
    engine::BoxCollider* surface = nullptr;
    engine::BoxCollider* tongueCollider = nullptr;
    // The one entry of m_dirtyMouthElements. Its active flag tells a test whether the dirty look
    // was applied, without having to look at materials.
    engine::GameObject* dirt = nullptr;
    // Built inactive, so finding it active later means the head was completed.
    engine::GameObject* gemFx = nullptr;
};

// The pieces of a toothbrush built by MakeBrush.
struct BrushParts {
    game::ToothBrush* brush = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* head = nullptr;
    // A child of the root, not of the model, so moving the model up or down leaves it where it is.
    engine::Transform* headParent = nullptr;
    // MakeBrush fills feverTrail but not this pointer or greenTrail. A test that reads them has to
    // assign them first.
    engine::ParticleSystem* whiteTrail = nullptr;
    engine::ParticleSystem* greenTrail = nullptr;
    engine::ParticleSystem* feverTrail = nullptr;
};

// Each test gets a fresh run. SetUp edits config and assets, launches the application, then builds
// the manager and level; the Make functions add elements to that world on demand. Since the
// members are protected, tests reach them by deriving from this class, often with an empty body
// just to name a group of tests.
class GameplayFixture : public ApplicationManagerFixture {
protected:
    // The four tooth colours all differ, so comparing a material with one of them is enough to
    // tell which look the code under test picked.
    static inline const engine::Color kNeutralTeeth{0.9f, 0.9f, 0.8f, 1.0f};
    static inline const engine::Color kCleanTeeth{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const engine::Color kDirtyTeeth{0.5f, 0.4f, 0.1f, 1.0f};
    static inline const engine::Color kFeverTeeth{1.0f, 0.8f, 0.0f, 1.0f};

    // The steps depend on each other. Configuration, catalog and brush recipes are filled in
    // before Launch, so the application starts on the test values. The seed, the haptics and the
    // run objects follow, so nothing done during launch disturbs the random sequence or the
    // haptics record that a test starts from.
    void SetUp() override {
        config.game.neutralTeethMaterial.color = kNeutralTeeth;
        config.game.dirtyTeethMaterial.color = kDirtyTeeth;
        assets.enviros[0].cleanTeethMaterial.color = kCleanTeeth;
        assets.feverCleanTeethMaterial.color = kFeverTeeth;
        // A bounce curve that is 0 at both ends and 1 in the middle.
        config.game.animCurveHeadHead.keys = {
            {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
        // Entry 0 of the catalog is the toothbrush category. It gets exactly two items, each
        // naming a recipe registered below, so both can be loaded as models.
        auto& brushes = assets.unlockableContentInfoArray[0].unlockableContentArray;
        brushes.resize(2);
        brushes[0].contentToLoad = "TestBrushA";
        brushes[1].contentToLoad = "TestBrushB";
        assets.unlockableContentInfoArray[1].unlockableContentArray.resize(1);
        assets.unlockableContentInfoArray[1].unlockableContentArray[0].unlockableContentType =
            game::UnlockableContentType::Cannon;
        // The recipe receives an already created root and only furnishes it. It places the head
        // half a unit up and hands that transform to the model component, because code that loads
        // a brush by name looks for the head through m_head.
        for (const char* name : {"TestBrushA", "TestBrushB"})
            game::ContentLibrary::Shared().Register(name, [](engine::GameObject& root) {
                engine::GameObject* head = engine::GameObject::Create("BrushHead", &root.transform());
                head->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
                root.AddComponent<game::ToothBrushModel>()->m_head = &head->transform();
            });
        Launch();
        // A fixed seed makes random picks, such as the choice between the two sets of top teeth,
        // repeat from one execution to the next.
        engine::Random::Shared().Seed(7);
        game::Vibration::SetHapticsActive(true);
        // Throws away what has been recorded so far, so the first drain inside a test returns only
        // the haptics that the test itself caused.
        engine::Haptics::DrainRecorded();
        BuildRun();
    }

    // The content library and the haptics flag are shared by the whole process, not owned by the
    // fixture. Without the clean-up, recipes would still be registered when the next test's SetUp
    // registers the same names, and log capture switched on by one test would carry over into the
    // next.
    void TearDown() override {
        runtime->DestroyAllImmediate();
        game::ContentLibrary::Shared().Clear();
        game::Vibration::SetHapticsActive(false);
        engine::Log::SetCapture(false);
    }

    // One scope covers both objects, so currentLevel is already set when the manager and the level
    // wake at the end of the function. With a scope for each object, the manager would wake before
    // it had a level.
    void BuildRun() {
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        gameManager = managerObject->AddComponent<game::GameManager>();
        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        level = levelObject->AddComponent<game::Level>();
        gameManager->currentLevel = level;
    }

    // SetUp does not call this, so a test can place its elements and adjust values before the game
    // enters the running state.
    void StartRun() { gameManager->SetGameState(game::GameState::InGame); }

    // Two material slots are needed because the tests read the tooth colour from slot 1. Each call
    // creates its own materials, so tinting one set of teeth cannot colour another by sharing.
    static engine::MeshRenderer* AddTeeth(engine::Transform& parent, const char* name) {
        engine::GameObject* teeth = engine::GameObject::Create(name, &parent);
        auto* renderer = teeth->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({engine::Material::Create(engine::ShaderKind::ToonLit),
                                      engine::Material::Create(engine::ShaderKind::ToonLit)});
        return renderer;
    }

    // With play-on-awake off, a playing system proves that game code started it. The flag has to
    // be set before the component wakes, so call this inside a construction scope, as the Make
    // functions do.
    static engine::ParticleSystem* AddFx(engine::Transform& parent, const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent);
        auto* fx = object->AddComponent<engine::ParticleSystem>();
        fx->playOnAwake = false;
        return fx;
    }

    // A head at `position` whose brushing surface sits 1 unit above it.
    HeadParts MakeHead(game::GpeType type, engine::Vector3 position = {0.0f, 0.0f, 0.0f},
                       bool canUseTeethPaste = true) {
        HeadParts parts;
        {
            // The inner block ends the scope before InitGpe is called. The components therefore
            // wake with all their references assigned, and initialisation then runs on awake
            // components.
            engine::Runtime::ConstructionScope scope;
            engine::GameObject* root = engine::GameObject::Create("Head");
            root->transform().SetPosition(position);
            parts.element = root->AddComponent<game::GpeElement>();
            parts.element->gpeType = type;
            // False stands for a head with its tongue out: InitGpe then shows the outer tongue and
            // leaves the tongue collider enabled.
            parts.element->canUseTeethPaste = canUseTeethPaste;

            engine::GameObject* modelObject = engine::GameObject::Create("Model", &root->transform());
            parts.model = modelObject->AddComponent<game::CharacterModel>();
            parts.model->m_animator = modelObject->AddComponent<engine::Animator>();
            auto mesh = engine::MeshFactory::Box();
            // One offset per vertex, as a blend shape needs. The offsets are the same for both
            // shapes because tests read only the weights, not the deformed mesh.
            std::vector<engine::Vector3> deltas(mesh->vertexCount(), engine::Vector3(0.0f, 0.1f, 0.0f));
            // The order matters: Happy becomes index 0 and Sad index 1, and the washing test reads
            // the weights by these numbers. A shape added before them would shift both.
            mesh->AddBlendShape("Happy", deltas);
            mesh->AddBlendShape("Sad", deltas);
            engine::GameObject* faceObject = engine::GameObject::Create("Face", &modelObject->transform());
            parts.face = faceObject->AddComponent<engine::SkinnedMeshRenderer>(
                mesh, engine::Material::Create(engine::ShaderKind::ToonLit));
            parts.model->m_headSkinMeshRend = parts.face;
            // Two top sets against one bottom set, so the model has a real choice for the top.
            // Tests should ask chosenTopTeeth() instead of assuming TopA.
            parts.model->m_topTeeth = {AddTeeth(modelObject->transform(), "TopA"),
                                       AddTeeth(modelObject->transform(), "TopB")};
            parts.model->m_bottomTeeth = {AddTeeth(modelObject->transform(), "Bottom")};
            parts.dirt = engine::GameObject::Create("Dirt", &modelObject->transform());
            parts.model->m_dirtyMouthElements = {parts.dirt};
            engine::GameObject* tongueIn = engine::GameObject::Create("TongueIn", &modelObject->transform());
            engine::GameObject* tongueOut =
                engine::GameObject::Create("TongueOut", &modelObject->transform());
            parts.model->m_tongueIn = tongueIn;
            parts.model->m_tongueOut = tongueOut;
            parts.element->m_characterModel = parts.model;

            engine::GameObject* surface = engine::GameObject::Create("Surface", &root->transform());
            // The offset is local to the root, so the surface follows the `position` argument: a
            // head placed at (0, 0, -3) has its surface at (0, 1, -3).
            surface->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            surface->SetLayer(game::GameLayers::kTrackSurface);
            parts.surface = surface->AddComponent<engine::BoxCollider>();
            parts.surface->SetSize({1.0f, 0.2f, 1.0f});

            // The tongue carries the obstacle tag and sits on the trigger layer, apart from the
            // solid surface above. Touching it can thus be told from brushing the head.
            engine::GameObject* tongue = engine::GameObject::Create("TongueTrigger", &root->transform());
            tongue->SetTag(game::GameLayers::kObstacleTag);
            tongue->SetLayer(game::GameLayers::kTriggers);
            parts.tongueCollider = tongue->AddComponent<engine::BoxCollider>();
            parts.tongueCollider->SetIsTrigger(true);
            parts.element->m_colliderTongue = parts.tongueCollider;

            parts.element->m_cleanFx = AddFx(root->transform(), "CleanFx");
            parts.element->m_cleanFoamFx = AddFx(root->transform(), "CleanFoam");
            parts.element->m_dirtFoamFx = AddFx(root->transform(), "DirtFoam");
            parts.element->m_EmojiHappy = {AddFx(root->transform(), "Happy")};
            parts.element->m_emojiPuke = {AddFx(root->transform(), "Puke")};
            parts.gemFx = engine::GameObject::Create("GemFx", &root->transform());
            parts.gemFx->SetActive(false);
            parts.element->m_gemFx = parts.gemFx;
        }
        // Must come after the scope has closed. It applies the starting state from the authored
        // fields, for example switching off the tongue collider when the tongue is in, so callers
        // get a head that is ready to brush.
        parts.element->InitGpe();
        return parts;
    }

    // A toothbrush whose model rests at y = 3, lowest point 0.5 below the model, probe from the model.
    BrushParts MakeBrush(engine::Vector3 position = {0.0f, 0.0f, 0.0f}) {
        BrushParts parts;
        // This scope lasts until the function returns, so the brush wakes only after the last
        // field below is set. Unlike MakeHead, no initialising call follows.
        engine::Runtime::ConstructionScope scope;
        engine::GameObject* root = engine::GameObject::Create("ToothBrush");
        root->transform().SetPosition(position);
        root->SetLayer(game::GameLayers::kToothBrush);
        parts.brush = root->AddComponent<game::ToothBrush>();
        auto* trigger = root->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);

        engine::GameObject* model = engine::GameObject::Create("Model", &root->transform());
        model->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        parts.model = &model->transform();
        parts.brush->m_model = parts.model;
        engine::GameObject* head = engine::GameObject::Create("Head", parts.model);
        parts.head = &head->transform();
        parts.brush->m_head = parts.head;
        engine::GameObject* lowest = engine::GameObject::Create("HitPosMin", parts.model);
        // With the root at the origin, the model is at y = 3 and this point at y = 3 - 0.5 = 2.5.
        // Tests on the height of the brush depend on that half unit.
        lowest->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        parts.brush->m_hitPosMin = &lowest->transform();
        parts.brush->m_startRaycastPos = parts.model;
        parts.brush->m_eyesTarget = parts.head;
        engine::GameObject* container = engine::GameObject::Create("Container", parts.model);
        parts.brush->m_toothbrushContainer = &container->transform();
        engine::GameObject* headParent = engine::GameObject::Create("HeadParent", &root->transform());
        parts.headParent = &headParent->transform();
        parts.brush->m_headParent = parts.headParent;
        engine::GameObject* collectible = engine::GameObject::Create("Collectible", parts.model);
        parts.brush->m_collectible = &collectible->transform();
        // Nested under the collectible and inactive at the start, so its becoming active shows
        // that the fever look was switched on.
        engine::GameObject* pasteFever = engine::GameObject::Create("PasteFever", &collectible->transform());
        pasteFever->SetActive(false);
        parts.brush->m_pasteFever = pasteFever;
        parts.feverTrail = AddFx(*parts.model, "FeverTrail");
        parts.brush->m_feverModeTrailFx = parts.feverTrail;
        parts.brush->m_feverModeParticles = AddFx(*parts.model, "FeverSparkle");
        return parts;
    }

    // Environment looks and trails by name, so the brush builds them at creation.
    void RegisterBrushLooks() {
        auto& enviro = assets.enviros[0];
        enviro.pasteWhite = "TestPasteWhite";
        enviro.pasteGreenAndroid = "TestPasteGreen";
        enviro.toothpasteTrailfx = "TestTrailWhite";
        enviro.greenTrailfxAndroid = "TestTrailGreen";
        auto& library = game::ContentLibrary::Shared();
        // An empty recipe is enough here: the name resolves and yields a bare object, which can be
        // found and toggled but draws nothing.
        library.Register("TestPasteWhite", [](engine::GameObject&) {});
        library.Register("TestPasteGreen", [](engine::GameObject&) {});
        for (const char* name : {"TestTrailWhite", "TestTrailGreen"})
            library.Register(name, [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>()->playOnAwake = false;
            });
    }

    void Frames(int count) { Run(count); }
    void Seconds(float seconds) { RunSeconds(seconds); }

    // Matches part of a line, so a test can look for "Failure" without knowing the full format of
    // the record. An empty list gives false.
    static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // Set by BuildRun and owned by the runtime, like the level below. Both are valid from the end
    // of SetUp until TearDown destroys the objects.
    game::GameManager* gameManager = nullptr;
    game::Level* level = nullptr;
};

} // namespace testing_support
