#pragma once
// A particle emitter: particles are born at a steady rate for a duration (or
// for ever), live for a while, move, change colour and size, and die.
//
// Settings come from a particle plist (the usual keys: duration, maxParticles,
// particleLifespan(+Variance), emissionRate or maxParticles / lifespan,
// startColor*/finishColor* (+Variance*), startParticleSize/finishParticleSize
// (+Variance), angle(+Variance), speed(+Variance), gravityx/y, radial and
// tangential acceleration, sourcePositionVariancex/y, emitterType 0 (gravity)
// or 1 (radius: maxRadius, minRadius, rotatePerSecond), rotationStart/End,
// blendFuncDestination 1 = additive, textureFileName). Embedded pictures
// (textureImageData) are not decoded: the texture file name is what a backend
// loads. A missing or unreadable file gives an inert system (no particles,
// already finished) and a message naming the file.
// maxParticles is capped at kMaxTotalParticles (with a warning): a bad number
// in a data file must not ask for gigabytes.
//
// Simulation runs in update(dt), scheduled while the node is running, with
// positions in the emitter's own space (the particles move with the node).
// Random variation comes from the system's own generator (fixed seed unless
// set), never from the process's random functions, so runs repeat exactly and
// the game's random draws are not disturbed.
// With autoRemoveOnFinish, the system removes itself from its parent (with
// cleanup) in the update where it has stopped and its last particle has died.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class PlistValue;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.f;
    static constexpr unsigned kMaxTotalParticles = 100000;
    enum class EmitterMode { Gravity, Radius };

    // An emitter with no particles (max 0); configure with the setters.
    static ParticleSystem* create();
    // Reads the plist through FileUtils (see above for a bad file).
    static ParticleSystem* create(const std::string& plistFile);
    bool init() override;
    bool initWithFile(const std::string& plistFile);
    // Takes settings from a parsed plist dictionary; `textureFolder` prefixes
    // a relative texture file name.
    void initWithDictionary(const PlistValue& dict, const std::string& textureFolder = "");

    // Starts emitting again from the beginning; living particles are killed.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Settings (as read from the plist).
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Capped at kMaxTotalParticles.
    void setTotalParticles(unsigned n);
    unsigned getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    // kStartSizeEqualToEndSize (-1): particles keep their start size.
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    EmitterMode getEmitterMode() const { return mode_; }
    void setTextureFile(const std::string& file) { textureFile_ = file; }
    const std::string& getTextureFile() const { return textureFile_; }
    bool isBlendAdditive() const { return additive_; }
    void setRandomSeed(uint32_t seed) { random_ = seed ? seed : 1u; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

private:
    struct State {
        Vec2 direction;       // gravity mode: velocity
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        float angle = 0.f;    // radius mode: angle (radians) and its speed
        float degreesPerSecond = 0.f;
        float radius = 0.f;
        float deltaRadius = 0.f;
        Vec2 startPos;
        Color4F deltaColor;
        float deltaSize = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
    };

    float random11();  // uniform in [-1, 1]
    void addParticle();
    void stepParticles(float dt);

    std::vector<Particle> particles_;
    std::vector<State> states_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    uint32_t random_ = 0x2545F491u;

    float duration_ = kDurationInfinity;
    unsigned totalParticles_ = 0;
    float emissionRate_ = 0.f;
    float life_ = 0.f, lifeVar_ = 0.f;
    Color4F startColor_, startColorVar_{0.f, 0.f, 0.f, 0.f};
    Color4F endColor_, endColorVar_{0.f, 0.f, 0.f, 0.f};
    float startSize_ = 0.f, startSizeVar_ = 0.f, endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0.f;
    float startSpin_ = 0.f, startSpinVar_ = 0.f, endSpin_ = 0.f, endSpinVar_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f;
    Vec2 posVar_;
    EmitterMode mode_ = EmitterMode::Gravity;
    Vec2 gravity_;
    float speed_ = 0.f, speedVar_ = 0.f;
    float radialAccel_ = 0.f, radialAccelVar_ = 0.f;
    float tangentialAccel_ = 0.f, tangentialAccelVar_ = 0.f;
    float startRadius_ = 0.f, startRadiusVar_ = 0.f, endRadius_ = 0.f;
    float rotatePerSecond_ = 0.f, rotatePerSecondVar_ = 0.f;
    std::string textureFile_;
    bool additive_ = false;
};

// The usual name for the quad-drawn emitter made from a plist.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
