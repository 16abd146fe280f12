#pragma once
// Maps from Win32 handles to the layer's objects, one set per module.
//
// Permanent objects are the ones code created and attached. Temporary ones
// wrap a handle that no object owns (FromHandle of a foreign window, the old
// font returned by SelectObject); they never own the handle, are reused for
// the same handle, and are freed at idle time or when their handle is gone.
#include <windows.h>
#include <functional>
#include <memory>
#include <unordered_map>

template <class H, class T>
class CHandleMap {
public:
    // `detach` clears the handle inside a temporary before it is deleted, so
    // that its destructor does not destroy what it does not own; `alive`
    // tells whether a handle still stands for something.
    CHandleMap(std::function<void(T*, H)> attachFn, std::function<void(T*)> detachFn,
               std::function<bool(H)> aliveFn)
        : m_attach(std::move(attachFn)), m_detach(std::move(detachFn)), m_alive(std::move(aliveFn))
    {
    }
    ~CHandleMap() { DeleteTemps(); }

    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    void SetPermanent(H h, T* object) { m_permanent[h] = object; }
    void RemovePermanent(H h) { m_permanent.erase(h); }

    T* FromHandle(H h)
    {
        if (h == nullptr)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temp.find(h);
        if (it != m_temp.end())
            return it->second.get();
        if (m_temp.size() >= m_purgeAt)
            PurgeDead();
        std::unique_ptr<T> object(new T);
        m_attach(object.get(), h);
        return m_temp.emplace(h, std::move(object)).first->second.get();
    }

    void DeleteTemps()
    {
        for (auto& entry : m_temp)
            m_detach(entry.second.get());
        m_temp.clear();
    }

private:
    void PurgeDead()
    {
        for (auto it = m_temp.begin(); it != m_temp.end();) {
            if (m_alive(it->first)) {
                ++it;
            } else {
                m_detach(it->second.get());
                it = m_temp.erase(it);
            }
        }
        m_purgeAt = m_temp.size() * 2 + 64;
    }

    std::function<void(T*, H)> m_attach;
    std::function<void(T*)> m_detach;
    std::function<bool(H)> m_alive;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, std::unique_ptr<T>> m_temp;
    size_t m_purgeAt = 64;
};

// Frees every temporary object of this module (run at idle time).
void AfxDeleteTempMaps();
