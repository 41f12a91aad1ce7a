#pragma once
// ServiceSet: the services of an engine or a scene, found by type and run in the order they were
// added. Owns them; clear() destroys them in reverse order of addition.

#include "platform/core/Service.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace strike {

class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;
    ~ServiceSet() { clear(); }

    template <class S> S* find() const {
        for (const auto& [type, service] : index_)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(service);
        return nullptr;
    }

    template <class S, class... Args> S& add(Args&&... args) {
        auto service = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *service;
        index_.emplace_back(std::type_index(typeid(S)), service.get());
        services_.push_back(std::move(service));
        return ref;
    }

    // Index loop: a service may add another while the phase runs.
    void runPhase(FramePhase phase, Engine& engine) {
        for (std::size_t i = 0; i < services_.size(); ++i)
            services_[i]->onPhase(phase, engine);
    }

    void clear() {
        index_.clear();
        while (!services_.empty())
            services_.pop_back();
    }

    const std::vector<std::unique_ptr<Service>>& all() const { return services_; }

private:
    std::vector<std::pair<std::type_index, Service*>> index_;
    std::vector<std::unique_ptr<Service>> services_;
};

} // namespace strike
