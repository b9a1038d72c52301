#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

/// Base of single-instance components that are looked up in the scene on demand. The cache
/// holds a weak handle, so a destroyed instance reads as absent and the next lookup searches
/// again. Static state exists once per T.
template <class T>
class SingletonMB : public engine::Component {
public:
    /// The cached instance, else the first active T in the scene (cached, possibly absent).
    /// Several active T: a warning each time the lookup finds the cache empty.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* cached = _instance.Get()) return cached;
        engine::Scene& scene = engine::Engine::Get().GetScene();
        _instance = scene.FindObjectOfType<T>();
        if (scene.FindObjectsOfType<T>().size() > 1) {
            engine::log::Warning("Il y a plusieurs managers du meme type sur la scène : " +
                                 TypeName());
        }
        return _instance.Get();
    }
    static void SetInstance(T* instance) {
        std::lock_guard<std::mutex> guard(_lock);
        _instance = instance;
    }
    /// Activates or deactivates the scene object of Instance().
    static void SetActive(bool active) {
        if (T* instance = Instance()) instance->GetGameObject().SetActive(active);
    }
    static bool IsQuitting() { return _isQuitting; }

    void OnDestroy() override { OnDestroySpecific(); }
    void OnApplicationQuit() override { _isQuitting = true; }

protected:
    virtual void OnDestroySpecific() {}

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        // The plain type name, as the warning has always shown it: no namespace.
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline engine::Handle<T> _instance;
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
};
