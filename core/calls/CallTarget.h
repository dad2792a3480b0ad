#pragma once

// Where a layer's calls to a higher layer go: the implementation that the higher layer (or a
// test) names, else Fallback. The caller of Set keeps ownership.
template <class Calls, class Fallback>
class CallTarget {
public:
    static Calls& Get()
    {
        static Fallback fallback;
        return current ? *current : fallback;
    }
    static void Set(Calls* calls) { current = calls; }

private:
    static inline Calls* current = nullptr;
};
