/*
 * Emits, moves and retires particles, and hands the living ones to the renderer as one batch. Each
 * particle is split over two vectors: particles_ holds what is drawn, states_ the velocities and
 * rates of change, and the same index in both means the same particle, so they must grow, shrink
 * and be reordered together. update() drives it all: it emits what the elapsed time allows, ends
 * the emission when the duration is over, steps the particles and may finally remove the node.
 * Settings are read when a particle is born, but mode_ and gravity_ are also read on every step.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Plist.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
float radians(float degrees) { return degrees * kPi / 180.f; }
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Channels fall back one by one, so a colour with only some of its keys keeps the default for the
// rest.
Color4F readColor(const PlistValue& d, const std::string& prefix, const Color4F& def) {
    return {d[prefix + "Red"].asFloat(def.r), d[prefix + "Green"].asFloat(def.g), d[prefix + "Blue"].asFloat(def.b),
            d[prefix + "Alpha"].asFloat(def.a)};
}

}  // namespace

template <class T>
static T* finishCreate(T* p) {
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::create() { return finishCreate(new ParticleSystem()); }

// An unreadable file still yields a node, not null: initWithFile() leaves it inert, and its result
// is not passed on here.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* p = create();
    if (p) p->initWithFile(plistFile);
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::create() { return finishCreate(new ParticleSystemQuad()); }

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    ParticleSystemQuad* p = create();
    if (p) p->initWithFile(plistFile);
    return p;
}

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue root;
    std::string error;
    if (!readPlistFile(plistFile, root, &error) || !root.isDict()) {
        logf(LogLevel::Error, "ParticleSystem: cannot read particle file '%s': %s", plistFile.c_str(),
             error.empty() ? "not a dictionary" : error.c_str());
        // Inert: nothing to emit, already over.
        totalParticles_ = 0;
        emissionRate_ = 0.f;
        duration_ = 0.f;
        active_ = false;
        return false;
    }
    // The folder comes from the resolved path, so a texture lying next to the particle file can be
    // found wherever that file was located.
    initWithDictionary(root, FileUtils::folderOf(FileUtils::getInstance().fullPathForFilename(plistFile)));
    return true;
}

void ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& textureFolder) {
    const int64_t maxParticles = d["maxParticles"].asInteger(0);
    if (maxParticles > static_cast<int64_t>(kMaxTotalParticles)) {
        logf(LogLevel::Warning, "ParticleSystem: maxParticles %lld capped at %u", static_cast<long long>(maxParticles),
             kMaxTotalParticles);
    }
    // Clamped while still 64 bits wide, since narrowing first could wrap: -5 becomes 0 and 250000
    // becomes 100000.
    totalParticles_ = static_cast<unsigned>(std::clamp<int64_t>(maxParticles, 0, kMaxTotalParticles));
    duration_ = d["duration"].asFloat(kDurationInfinity);
    life_ = d["particleLifespan"].asFloat(0.f);
    lifeVar_ = d["particleLifespanVariance"].asFloat(0.f);
    // Without an explicit rate, the particles are spread over one lifespan: 200 particles living 4
    // seconds give 50 per second. A lifespan of zero gives rate 0, which emits nothing.
    if (d.has("emissionRate"))
        emissionRate_ = d["emissionRate"].asFloat(0.f);
    else
        emissionRate_ = life_ > 0.f ? float(totalParticles_) / life_ : 0.f;

    startColor_ = readColor(d, "startColor", Color4F(1.f, 1.f, 1.f, 1.f));
    startColorVar_ = readColor(d, "startColorVariance", Color4F(0.f, 0.f, 0.f, 0.f));
    endColor_ = readColor(d, "finishColor", Color4F(1.f, 1.f, 1.f, 1.f));
    endColorVar_ = readColor(d, "finishColorVariance", Color4F(0.f, 0.f, 0.f, 0.f));

    startSize_ = d["startParticleSize"].asFloat(0.f);
    startSizeVar_ = d["startParticleSizeVariance"].asFloat(0.f);
    // A missing key selects the marker value, which makes addParticle() leave the size constant.
    endSize_ = d["finishParticleSize"].asFloat(kStartSizeEqualToEndSize);
    endSizeVar_ = d["finishParticleSizeVariance"].asFloat(0.f);
    startSpin_ = d["rotationStart"].asFloat(0.f);
    startSpinVar_ = d["rotationStartVariance"].asFloat(0.f);
    endSpin_ = d["rotationEnd"].asFloat(0.f);
    endSpinVar_ = d["rotationEndVariance"].asFloat(0.f);
    angle_ = d["angle"].asFloat(0.f);
    angleVar_ = d["angleVariance"].asFloat(0.f);
    posVar_ = Vec2(d["sourcePositionVariancex"].asFloat(0.f), d["sourcePositionVariancey"].asFloat(0.f));

    mode_ = d["emitterType"].asInt(0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    gravity_ = Vec2(d["gravityx"].asFloat(0.f), d["gravityy"].asFloat(0.f));
    speed_ = d["speed"].asFloat(0.f);
    speedVar_ = d["speedVariance"].asFloat(0.f);
    radialAccel_ = d["radialAcceleration"].asFloat(0.f);
    radialAccelVar_ = d["radialAccelVariance"].asFloat(0.f);
    tangentialAccel_ = d["tangentialAcceleration"].asFloat(0.f);
    tangentialAccelVar_ = d["tangentialAccelVariance"].asFloat(0.f);
    // The larger radius is the start and the smaller one the end, so with such values particles
    // spiral inwards.
    startRadius_ = d["maxRadius"].asFloat(0.f);
    startRadiusVar_ = d["maxRadiusVariance"].asFloat(0.f);
    endRadius_ = d["minRadius"].asFloat(0.f);
    rotatePerSecond_ = d["rotatePerSecond"].asFloat(0.f);
    rotatePerSecondVar_ = d["rotatePerSecondVariance"].asFloat(0.f);

    // A missing key falls back to 771, which is not 1, so blending is additive only on request.
    additive_ = d["blendFuncDestination"].asInt(771) == 1;  // GL_ONE
    const std::string texture = d["textureFileName"].asString();
    // An absolute name is used as it is. A relative one is tried beside the particle file first
    // and otherwise kept bare. The folder is joined without adding a separator, so it must end
    // with one.
    if (texture.empty() || texture[0] == '/' || textureFolder.empty()) {
        textureFile_ = texture;
    } else {
        const std::string beside = textureFolder + texture;
        textureFile_ = FileUtils::getInstance().isFileExist(beside) ? beside : texture;
    }
    setTotalParticles(totalParticles_);
    resetSystem();
}

void ParticleSystem::setTotalParticles(unsigned n) {
    totalParticles_ = std::min(n, kMaxTotalParticles);
    // Lowering the limit drops the particles at the end of both vectors at once.
    if (particles_.size() > totalParticles_) {
        particles_.resize(totalParticles_);
        states_.resize(totalParticles_);
    }
    // Room for a typical effect up front; a larger one grows as it emits.
    const size_t room = std::min<size_t>(totalParticles_, 1024);
    particles_.reserve(room);
    states_.reserve(room);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
    states_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Only resetSystem() makes the emitter active again; it also sets the elapsed time back to
    // zero.
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

// The state must never be zero, because xorshift would then return zero for ever; setRandomSeed()
// therefore turns 0 into 1. Dividing by 2^31 and subtracting 1 maps the 32-bit range to -1 to 1: x
// = 2^31 gives 0.
float ParticleSystem::random11() {
    // xorshift32: small, fast and ours alone.
    uint32_t x = random_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random_ = x;
    return static_cast<float>(x) / 2147483648.f - 1.f;
}

void ParticleSystem::addParticle() {
    Particle p;
    State s;
    s.timeToLive = std::max(0.f, life_ + lifeVar_ * random11());
    const float life = s.timeToLive;
    // Turns total changes into rates per second: alpha going from 1 to 0 over 2 seconds gets -0.5.
    // A zero life gives zero rates instead of a division by zero, and the particle dies in the
    // next step.
    const float inv = life > 0.f ? 1.f / life : 0.f;

    p.position = Vec2(posVar_.x * random11(), posVar_.y * random11());
    s.startPos = p.position;

    Color4F start(clamp01(startColor_.r + startColorVar_.r * random11()),
                  clamp01(startColor_.g + startColorVar_.g * random11()),
                  clamp01(startColor_.b + startColorVar_.b * random11()),
                  clamp01(startColor_.a + startColorVar_.a * random11()));
    Color4F end(clamp01(endColor_.r + endColorVar_.r * random11()), clamp01(endColor_.g + endColorVar_.g * random11()),
                clamp01(endColor_.b + endColorVar_.b * random11()), clamp01(endColor_.a + endColorVar_.a * random11()));
    p.color = start;
    s.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                           (end.a - start.a) * inv);

    p.size = std::max(0.f, startSize_ + startSizeVar_ * random11());
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.f, endSize_ + endSizeVar_ * random11());
        s.deltaSize = (endSize - p.size) * inv;
    }
    p.rotation = startSpin_ + startSpinVar_ * random11();
    s.deltaRotation = (endSpin_ + endSpinVar_ * random11() - p.rotation) * inv;

    const float a = radians(angle_ + angleVar_ * random11());
    if (mode_ == EmitterMode::Gravity) {
        const float speed = speed_ + speedVar_ * random11();
        s.direction = Vec2(std::cos(a), std::sin(a)) * speed;
        s.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        s.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        // The position drawn above does not matter in this mode: stepParticles() replaces it with
        // a point on the circle, and update() runs that step right after emitting.
        s.radius = startRadius_ + startRadiusVar_ * random11();
        s.deltaRadius = (endRadius_ - s.radius) * inv;
        s.angle = a;
        // Converted here, so the stored value is in radians per second, matching s.angle.
        s.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * random11());
    }
    particles_.push_back(p);
    states_.push_back(s);
}

// Survivors are moved down over the dead in a single pass, which keeps their order. If index 1 of
// 5 dies, 2, 3 and 4 move to 1, 2 and 3, and both vectors shrink to 4.
void ParticleSystem::stepParticles(float dt) {
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        State& s = states_[i];
        s.timeToLive -= dt;
        if (s.timeToLive <= 0.f) continue;
        if (mode_ == EmitterMode::Gravity) {
            Vec2 radial;
            const Vec2 off = p.position - s.startPos;
            // A particle still at its start point has no outward direction, so radial stays zero.
            // Dividing by the zero length would spoil its position for good.
            if (off.x != 0.f || off.y != 0.f) radial = off / off.length();
            // The outward direction turned by 90 degrees: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2(-radial.y, radial.x) * s.tangentialAccel;
            // Velocity is updated before position, so this step already moves with the new
            // velocity.
            s.direction += (radial * s.radialAccel + tangential + gravity_) * dt;
            p.position += s.direction * dt;
        } else {
            s.angle += s.degreesPerSecond * dt;
            s.radius += s.deltaRadius * dt;
            // Both terms are negated, so angle 0 with radius 100 places the particle at (-100, 0),
            // left of the emitter.
            p.position = Vec2(-std::cos(s.angle) * s.radius, -std::sin(s.angle) * s.radius);
        }
        // The last step can overshoot the end colour, hence the clamping.
        p.color.r = clamp01(p.color.r + s.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + s.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + s.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + s.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + s.deltaSize * dt);
        p.rotation += s.deltaRotation * dt;
        if (alive != i) {
            particles_[alive] = p;
            states_[alive] = s;
        }
        ++alive;
    }
    particles_.resize(alive);
    states_.resize(alive);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f) {
        const float rate = 1.f / emissionRate_;
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // particles died.
        if (particles_.size() < totalParticles_) emitCounter_ += dt;
        // At 50 per second the interval is 0.02, so a frame of 0.05 emits two particles and
        // carries about 0.01 over to the next. This keeps the rate independent of the frame
        // length.
        while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so the frame in which the duration runs out still emits its
        // share.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    } else if (active_ && duration_ != kDurationInfinity) {
        // Nothing to emit: the duration still runs out.
        elapsed_ += dt;
        if (duration_ < elapsed_) stopSystem();
    }
    // Runs even when emission has stopped, so the remaining particles can live out their time. New
    // ones are also advanced by the whole dt.
    stepParticles(dt);
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // May free this node: nothing may touch it afterwards.
        removeFromParentAndCleanup(true);
        return;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    ParticleBatch b;
    b.node = this;
    b.textureFile = textureFile_;
    // The batch points at the vector instead of copying it, so it describes this frame only until
    // the next update or reset changes particles_.
    b.particles = &particles_;
    b.additive = additive_;
    b.nodeToWorld = nodeToWorld;
    b.opacity = getDisplayedOpacity();
    renderer.drawParticles(b);
}

}  // namespace engine
