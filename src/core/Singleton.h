// Lazily created single instance per manager class: the first request builds it, Destroy
// deletes it and a later request builds a fresh one.
#pragma once

template <typename T> class Singleton
{
  public:
    virtual ~Singleton() = default;

    static T* Instance()
    {
        if (!instance)
            instance = new T();
        return instance;
    }
    static bool Exists() { return instance != nullptr; }
    static void Destroy()
    {
        T* doomed = instance;
        instance = nullptr;
        delete doomed;
    }

  private:
    static inline T* instance = nullptr;
};
