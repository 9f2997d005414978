#pragma once

#include <map>
#include <memory>
#include <string>

// One published resource set: every file below a directory, named by its path relative to
// the directory ("tables/level.txt"), with the MD5 of its bytes. A set never changes once
// loaded; publishing a new one replaces the whole set, so a client always sees a list and
// files from the same set.
class ResourceSet {
public:
    struct Resource {
        std::string content;
        std::string md5;
    };

    // An empty set for an empty `dir`; null with `error` set when the directory cannot be
    // read. Files whose names break the resource name rule are left out (logged).
    static std::shared_ptr<const ResourceSet> load(const std::string& dir, std::string& error);

    const std::map<std::string, Resource>& resources() const { return resources_; }

private:
    std::map<std::string, Resource> resources_;
};
