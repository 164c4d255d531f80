#pragma once

// An application stand-in for the libraries below the application object: it records what
// they ask of it through AppServices, and notes whether the display lock was held while an
// image entered or left the live-image set. Install() makes it the application for the
// lifetime of the object.

#include "framework/platform/AppServices.h"
#include "framework/widgets/ButtonListener.h"

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace VexoTest
{

class FakeAppServices final : public Vexo::AppServices, public Vexo::ButtonListener
{
public:
    FakeAppServices() { Vexo::SetAppServices(this); }
    ~FakeAppServices() override { Vexo::SetAppServices(nullptr); }
    FakeAppServices(const FakeAppServices&) = delete;
    FakeAppServices& operator=(const FakeAppServices&) = delete;

    std::recursive_mutex& DisplayLock() override { return lock; }
    void RegisterImage(Vexo::MemoryImage* image) override
    {
        registered.push_back(image);
        allUnderLock = allUnderLock && LockHeldHere();
    }
    void UnregisterImage(Vexo::MemoryImage* image) override
    {
        unregistered.push_back(image);
        allUnderLock = allUnderLock && LockHeldHere();
    }
    Vexo::DDInterface* GetDisplay() override { return display; }
    int ScreenWidth() const override { return 800; }
    int ScreenHeight() const override { return 600; }

    bool ReadRegistryInteger(const std::string& name, int& value) override
    {
        auto it = integers.find(name);
        if (it == integers.end())
            return false;
        value = it->second;
        return true;
    }
    bool ReadRegistryString(const std::string& name, std::string& value) override
    {
        auto it = strings.find(name);
        if (it == strings.end())
            return false;
        value = it->second;
        return true;
    }
    bool WriteRegistryInteger(const std::string& name, int value) override
    {
        integers[name] = value;
        return true;
    }
    bool WriteRegistryString(const std::string& name, const std::string& value) override
    {
        strings[name] = value;
        return true;
    }

    int ShowMessageBox(const std::string& text, const std::string&, int) override
    {
        messages.push_back(text);
        return 1;
    }
    void SetCursorKind(int kind) override { cursorKinds.push_back(kind); }
    std::string GetClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    bool HasFocus() const override { return focus; }

    void PumpMessages(int dialogId) override { pumpedFor.push_back(dialogId); }
    bool CloseDialog(int id) override
    {
        closed.push_back(id);
        return true;
    }
    Vexo::ButtonListener& DialogButtonListener() override { return *this; }

    // The dialogs' button events, as "press 2032", "click 2032", "held 2032".
    void OnButtonPress(int id) override { buttonEvents.push_back("press " + std::to_string(id)); }
    void OnButtonClick(int id) override { buttonEvents.push_back("click " + std::to_string(id)); }
    void OnButtonHeld(int id) override { buttonEvents.push_back("held " + std::to_string(id)); }
    using Vexo::ButtonListener::OnButtonPress;

    std::vector<Vexo::MemoryImage*> registered;
    std::vector<Vexo::MemoryImage*> unregistered;
    bool allUnderLock = true; // every registration and removal held the display lock
    Vexo::DDInterface* display = nullptr;
    std::map<std::string, int> integers;
    std::map<std::string, std::string> strings;
    std::vector<std::string> messages;
    std::vector<int> cursorKinds;
    std::string clipboard;
    bool focus = true;
    std::vector<int> pumpedFor;
    std::vector<int> closed;
    std::vector<std::string> buttonEvents;

private:
    // A recursive mutex cannot say who holds it; another thread failing to take it can.
    bool LockHeldHere()
    {
        return !std::async(std::launch::async,
                           [this]
                           {
                               if (!lock.try_lock())
                                   return false;
                               lock.unlock();
                               return true;
                           })
                    .get();
    }

    std::recursive_mutex lock;
};

} // namespace VexoTest
