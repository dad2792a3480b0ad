#pragma once

// Where a layer's calls to a higher layer go: the implementation that the higher layer (or a
// test) names, else a do-nothing one. The caller of Set keeps ownership.
template <class Calls>
class CallTarget {
public:
    static Calls& Get()
    {
        static Calls nothing;
        return current ? *current : nothing;
    }
    static void Set(Calls* calls) { current = calls; }

private:
    static inline Calls* current = nullptr;
};
