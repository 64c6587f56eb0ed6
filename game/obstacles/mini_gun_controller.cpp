/*
 * Fires bursts from a fixed pool of bullets while the gun is activated. Awake fills the pool;
 * activation starts the Shoot routine, which spins the muzzle and calls Volley on schedule, and
 * Volley places and fires the bullets that TakeBullet hands it, one per spawn target. The pool
 * keeps its entries, while the bullets list holds those fired since the last deactivation, oldest
 * first, and is pruned at each volley. Deactivating, also through OnDisable, stops the routine and
 * recalls what is still listed.
 */
#include "game/obstacles/mini_gun_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "framework/services/audio_manager.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/bullet_controller.h"

namespace game
{

namespace
{
const engine::Vec3 SpinAxis(0.0f, 0.0f, 1.0f);
// Ten turns in 1.5 s, the length of a burst (30 volleys of 0.05 s), so the spin fills the firing;
// one more turn then eases out during the rest.
constexpr float SpinUpDegrees = 3600.0f;
constexpr float SpinUpTime = 1.5f;
constexpr float SpinDownDegrees = 360.0f;
constexpr float SpinDownTime = 1.0f;
} // namespace

void MiniGunController::Awake()
{
    engine::Node* holder = engine::Node::Create("Bullets", GetNode());
    pool.reserve(PoolSize);
    bullets.reserve(PoolSize);
    for (int i = 0; i < PoolSize; ++i)
    {
        engine::Node* bullet = engine::Templates::Instantiate(settings.bulletTemplate, holder);
        BulletController* controller = bullet ? bullet->GetComponent<BulletController>() : nullptr;
        if (!controller)
        {
            engine::Log::Error("Mini-gun bullet template \"" + settings.bulletTemplate + "\" has no BulletController");
            return;
        }
        pool.emplace_back(controller);
    }
}

void MiniGunController::Activate(bool isActive)
{
    if (isActive)
    {
        ActivateMiniGun();
    }
    else
    {
        DeactivateMiniGun();
    }
}

void MiniGunController::ActivateMiniGun()
{
    // A running routine is stopped first, so activating twice restarts the cycle and does not
    // leave two routines firing.
    StopRoutine(shootRoutine);
    if (GetNode()->ActiveInHierarchy())
    {
        shootRoutine = StartRoutine(Shoot());
    }
}

void MiniGunController::DeactivateMiniGun()
{
    StopRoutine(shootRoutine);
    shootRoutine = {};
    for (const engine::Ref<BulletController>& ref : bullets)
    {
        if (BulletController* bullet = ref.Get())
        {
            bullet->Recall();
        }
    }
    bullets.clear();
}

void MiniGunController::OnDisable()
{
    DeactivateMiniGun();
}

int MiniGunController::BulletsInFlight() const
{
    return int(std::count_if(bullets.begin(), bullets.end(),
                             [](const engine::Ref<BulletController>& ref) { return ref && ref->InFlight(); }));
}

engine::Routine MiniGunController::Shoot()
{
    co_await engine::NextFrame();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Volleys are timed from the burst's start, not one wait after another, so that frames of 1/60 s keep
    // the 0.05-s cadence.
    constexpr double Slack = 1e-6;
    for (;;)
    {
        const double start = engine::Time::GameTime();
        // Three frames of 1/60 s should reach 0.05, but rounding can leave the sum a hair below,
        // and VolleyInterval as a float widens to slightly more than 0.05. The slack bridges that;
        // without it such a volley would come a frame late.
        auto since = [start] { return engine::Time::GameTime() - start + Slack; };
        vantrel::AudioManager::PlaySfx(GameDataManager::MachineGunAudio, 1.0f);
        engine::Node* muzzle = settings.muzzle.Get();
        tweens.Spin(muzzle, SpinAxis, SpinUpDegrees, engine::Space::Local, SpinUpTime, {.ease = engine::Ease::Linear});
        for (int volley = 0; volley < VolleysPerBurst;)
        {
            // A long frame catches up: if 0.1 s have passed and only volley 0 is out, volleys 1
            // and 2 both fire now.
            while (volley < VolleysPerBurst && since() >= double(volley) * VolleyInterval)
            {
                Volley();
                ++volley;
            }
            co_await engine::NextFrame();
        }
        while (since() < double(VolleysPerBurst) * VolleyInterval)
        {
            co_await engine::NextFrame();
        }
        tweens.Spin(muzzle, SpinAxis, SpinDownDegrees, engine::Space::Local, SpinDownTime,
                    {.ease = engine::Ease::OutCubic});
        while (since() < double(VolleysPerBurst) * VolleyInterval + RestTime)
        {
            co_await engine::NextFrame();
        }
    }
}

void MiniGunController::Volley()
{
    // Landed bullets must leave the list before TakeBullet gives them out again, or one bullet
    // could be listed twice and counted twice by BulletsInFlight.
    std::erase_if(bullets, [](const engine::Ref<BulletController>& ref) { return !ref || !ref->InFlight(); });
    for (const engine::Ref<engine::Node>& ref : settings.spawnTargets)
    {
        const engine::Node* spawn = ref.Get();
        BulletController* bullet = spawn ? TakeBullet() : nullptr;
        if (!bullet)
        {
            continue;
        }
        engine::Node* node = bullet->GetNode();
        node->SetPositionAndRotation(spawn->Position(), spawn->Rotation());
        bullet->Fire();
        bullets.emplace_back(bullet);
        ++bulletsFired;
    }
}

BulletController* MiniGunController::TakeBullet()
{
    for (const engine::Ref<BulletController>& ref : pool)
    {
        if (BulletController* bullet = ref.Get(); bullet && !bullet->InFlight())
        {
            return bullet;
        }
    }
    // None free: the bullet in flight longest is fired again.
    if (!bullets.empty())
    {
        BulletController* oldest = bullets.front().Get();
        // Volley appends the bullet again as the newest, so its old entry must go.
        bullets.erase(bullets.begin());
        return oldest;
    }
    return nullptr;
}

} // namespace game
