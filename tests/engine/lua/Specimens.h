/*
 * Small classes with results that are easy to predict, so that a wrong conversion, overload or
 * dispatch shows in the value that comes back. Animal holds the widest range of field types, Bird
 * overrides or hides parts of it, and Keeper gathers static functions that take and return such
 * objects. State lives in the objects, except for the mutable statics population and unwound,
 * which keep their values from one use to the next.
 */
#pragma once

// Classes with one of everything that the generator and the binding promise.

#include "engine/base/Json.h"
#include "engine/base/Vector3.h"
#include "engine/lua/LuaValue.h"

#include <numeric>

namespace Zoo {

// Values start at 1, so a zero-initialized Diet matches no enumerator.
enum class Diet : uint8_t { Plants = 1, Meat = 2 };

struct Meal {
    std::string food = "hay";
    int grams = 0;
    std::vector<Meal> sides;
};

class Singer {
public:
    virtual ~Singer() = default;
    virtual std::string Sing() const = 0;
};

class Legs {
public:
    int steps = 0;
    // Returns the running total, not the count: Walk(3) and then Walk(4) on new Legs give 3 and 7.
    int Walk(int count) { return steps += count; }
    void Tap(const std::string& rhythm) { steps += static_cast<int>(rhythm.size()); }
    /// Numbers and a flag only, with an unsigned result.
    uint32_t Stride(float length, int count, bool back) const {
        const auto ahead = static_cast<uint32_t>(length * static_cast<float>(count));
        // With length 1.5, count 4 and back set, ahead is 6 and the result 4294967289, too large
        // for a signed 32-bit integer. The product must not be negative, as the cast to unsigned
        // would be undefined from -1 down.
        return back ? UINT32_MAX - ahead : ahead;
    }
};

class Animal : public Engine::Counted {
public:
    struct Tag {
        int number = 7;
    };

    static inline int population = 0;
    static constexpr int kMostLegs = 8;

    explicit Animal(std::string name = "") : name(std::move(name)) {}

    std::string name;
    std::optional<std::string> nickname;
    Diet diet = Diet::Plants;
    int64_t id = 0;
    Engine::Vector3 position;
    Ref<Animal> friendOf;
    Ref<Engine::List<int>> scores = New<Engine::List<int>>();
    Ref<Engine::Map<std::string, Ref<Animal>>> young = New<Engine::Map<std::string, Ref<Animal>>>();
    Ref<Engine::Map<int, std::string>> ranks = New<Engine::Map<int, std::string>>();
    Ref<Engine::LuaTable> data;
    Engine::Event<void(const std::string& sound, int times)> onCall;
    Engine::Callback<Meal(int hour)> chooseMeal;
    SCRIPT_NAME("template") std::string templateName;
    HOST_ONLY int* secret = nullptr;

    float weight() const { return m_Weight; }
    virtual void set_weight(float weight) { m_Weight = weight; }
    // Appends to name, so a second call adds a second mood instead of replacing the first.
    void set_mood(const std::string& mood) { name += " (" + mood + ")"; }

    std::string Kind() const { return "animal"; }
    void MoveTo(float x, float y, float z = -1) { position = {x, y, z}; }
    bool Locate(OUT float& x, float scale, INOUT int& calls) const {
        x = position.x * scale;
        // Counts before it compares: calls of 0 becomes 1 and gives false, calls of 1 becomes 2
        // and gives true.
        return ++calls > 1;
    }
    void Call(const std::string& sound) { onCall(sound, 2); }
    Meal Eat(int hour) const { return chooseMeal(hour); }
    void Die() {
        MarkDestroyed();
        Engine::Reflect::LetGo(*this);
    }
    static Engine::Callback<int(int)> Doubler() {
        return [](int value) { return value * 2; };
    }

private:
    INLINE_MEMBERS Legs m_Legs;
    float m_Weight = 1;
};

// Singer is the first base, so on common ABIs the Animal part does not start at the Bird's own
// address, and casts between the two must adjust the pointer.
class Bird : public Singer, public Animal {
public:
    // Virtual, so a Bird given 10 through an Animal reference still weighs 5.
    void set_weight(float weight) override { Animal::set_weight(weight / 2); }
    // Hides Animal::Kind without overriding it: a call through an Animal reference gives "animal".
    std::string Kind() const { return "bird"; }
    std::string Sing() const override { return "tweet"; }
};

class FACTORY_MADE Ticket : public Engine::Counted {};

// The only constructor is private and there are no friends, so outside code cannot create one.
class Permit : public Engine::Counted {
    Permit() = default;
};

struct Queue {
    int length = 0;
    void set_rest(const Queue& rest) { length = rest.length + 1; }
};

class Keeper {
public:
    static void Admit(const Ref<Ticket>&, const Ref<Permit>&) {}
    // Each overload returns a text that names it, so the caller can tell which one was chosen.
    static std::string Pick(int) { return "int"; }
    static std::string Pick(float) { return "float"; }
    static std::string Pick(const std::string&) { return "text"; }
    static std::string Pick(const Ref<Animal>&) { return "animal"; }
    static std::string Pick(const Ref<Bird>&) { return "bird"; }
    static std::string Pick(int, int) { return "two"; }

    // The declared type is Animal but the object is a Bird.
    static Ref<Animal> Hatch() { return New<Bird>(); }
    static std::string Listen(const Singer& singer) { return singer.Sing(); }
    static Engine::Bytes Reversed(Engine::ByteView bytes) { return {bytes.rbegin(), bytes.rend()}; }
    static std::vector<Meal> Serve(std::vector<Meal> meals) { return meals; }
    static int Total(const Ref<Engine::List<int>>& list) { return std::accumulate(list->begin(), list->end(), 0); }
    static Engine::Any Echo(const Engine::Any& value) { return value; }
    static std::string Dump(const Engine::Json& json) { return json.Dump(); }
    static std::string NameOf(const Engine::Type& type) { return type.name; }
    static std::string Join(std::string_view glue, const Engine::VarArgs& parts) {
        std::string text;
        // The glue follows the last part too: glue "-" with parts "a" and "b" gives "a-b-", and no
        // parts give an empty string.
        for (const Engine::Any& part : parts) text += part.ToString() + std::string(glue);
        return text;
    }

    static inline int unwound = 0;
    static void Guard(const Engine::Callback<void()>& work) {
        // A shared_ptr runs its deleter even for a null pointer, so unwound rises when work
        // returns and also when an exception unwinds this frame.
        const std::shared_ptr<void> counter(nullptr, [](void*) { ++unwound; });
        work();
    }
};

class STATICS_OF(Zoo::Keeper) Grooming {
public:
    EXTENDS(Animal) static std::string Brush(const Ref<Animal>& animal, int times) {
        return animal->name + std::to_string(times);
    }
};

} // namespace Zoo
