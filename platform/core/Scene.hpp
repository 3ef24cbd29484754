#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class Engine;

// A scene is built in code by its builder, as a scene file would hold it elsewhere.
struct SceneEntry {
    std::string name;
    std::function<void(Engine&)> build;
};

struct ActiveScene {
    std::string name;
    int index = -1;
};

// Progress of an asynchronous load: progress stops at 0.9 until the new scene takes over.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneList {
public:
    void add(std::string name, std::function<void(Engine&)> build) {
        entries_.push_back({std::move(name), std::move(build)});
    }
    int indexOf(const std::string& name) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].name == name) return int(i);
        return -1;
    }
    // A scene whose builder is missing holds its place in the list but cannot be loaded.
    const SceneEntry* at(int index) const {
        return index >= 0 && size_t(index) < entries_.size() && entries_[size_t(index)].build
                   ? &entries_[size_t(index)]
                   : nullptr;
    }
    int firstLoadable() const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].build) return int(i);
        return -1;
    }
    size_t size() const { return entries_.size(); }
    const std::vector<SceneEntry>& entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace kv
