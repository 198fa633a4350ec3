#pragma once

#include "engine/timeline/PlayableDirector.h"

/// The scripts' side of a story's action clips, on the director's object: the scripts report finished actions here,
/// ask for the messages of a skipped story, and hear when the whole timeline has stopped ("FINISH_TOTALTIMELINE").
class StoryActionControl : public Engine::Behaviour {
public:
    /// The last finish report, until a waiting clip with that code takes it. A later report replaces it.
    bool isFinish = false;
    double finishCode = -1;
    /// Found on the same object when unset.
    STORED Ref<Engine::PlayableDirector> playableDirector;
    /// The messages collected for a skip; never emptied, so a skip is sent once.
    Ref<Engine::Map<std::string, double>> m_breakSendMsg = New<Engine::Map<std::string, double>>();
    /// The code of the last waiting clip evaluated.
    double currentActionCode = -1;
    /// Sent with -1 when the director stops, before "FINISH_TOTALTIMELINE".
    STORED std::string messageName;

    /// The action with this code is done: a director paused on it goes on.
    void ActionFinish(double code);
    /// Sends the messages of the clips that want to be told of a skip. Two of one name fail before anything is sent.
    void SendBreakMsg();
    void SetMessageName(const std::string& name) { messageName = name; }

    /// The director that the control answers for.
    Ref<Engine::PlayableDirector> director();

private:
    void OnCreate() override;
    void OnDirectorStopped(Ref<Engine::PlayableDirector> stopped);
};
