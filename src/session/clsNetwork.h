#pragma once
// The session object. The game is always played locally, so the role questions
// have fixed answers and the calls that would talk to other machines do nothing;
// it still maps seats while a stored game is replayed.

#include <cstdint>
#include <string>

class clsNetwork {
public:
    // Phase in the low three bits, waiting flag 8.
    void SetState(int value) { m_iState = static_cast<int16_t>(value); }
    int GetState() const { return m_iState; }
    bool IsForming() const { return (m_iState & 7) == 1; }
    bool IsPregame() const { return (m_iState & 7) == 2; }
    bool IsDealing() const { return (m_iState & 7) == 3; }
    bool IsBidding() const { return (m_iState & 7) == 4; }
    bool IsPassing() const { return (m_iState & 7) == 5; }
    bool IsPlaying() const { return (m_iState & 7) == 6; }
    bool IsWaiting() const { return (m_iState & 8) != 0; }

    void SetGameType(int type) { m_iGameType = static_cast<int16_t>(type); }
    int GetGameType() const { return m_iGameType; }
    bool IsUnrated() const { return m_iGameType == 0; }
    bool IsTourney() const { return m_iGameType == 1; }
    bool IsLadder() const { return m_iGameType == 2; }
    bool IsRated() const { return m_iGameType == 3 || m_iGameType == 4; }
    bool IsRatedLimit() const { return m_iGameType == 4; }

    void SetVariation(int n) { m_iVariation = static_cast<int16_t>(n); }
    int GetVariation() const { return m_iVariation; }
    std::string GetVariationCustom() const { return m_strVariationCustom; }
    void SetTimeLimit(int n) { m_iTimeLimit = static_cast<int16_t>(n); }
    int GetTimeLimit() const { return m_iTimeLimit; }

    bool IsSolo() const { return true; }
    bool IsEmptyHost() const { return true; }
    bool IsHost() const { return false; }
    bool IsClient() const { return false; }
    bool IsLAN() const { return false; }
    bool IsOnline() const { return false; }
    bool IsLurking() const { return false; }
    bool IsClientWaitingForHostConnect() const { return false; }
    bool IsWatcher() const { return IsClient() && m_iGlobalPos >= 4 && m_iGlobalPos <= 19; }

    void AddLogEntry(int /*seat*/, const std::string& /*text*/) {}
    void SendSpecialMsg(const std::string& /*name*/, int /*seat*/) {}
    void SetAwayFromKeyboard(bool /*flag*/) {}
    std::string GetStatsFromServerFull(const std::string& /*player*/) { return {}; }

    void SetGlobalPosOnHost(int seat);
    int GetGlobalPosOnHost();
    int PosLocalToGlobal(int v) const;
    int PosGlobalToLocal(int v) const;

    // Whether a stored game is being replayed to a chosen round, asked of whoever
    // runs the game; without an answer nothing is replayed.
    void SetReplayQuery(bool (*replaying)()) { m_replaying = replaying; }

    // An option list waiting to be applied at the next game.
    std::string m_strNewOpts;

    // The values of the online configuration copy the game keeps; only the
    // news and the service's host are used afterwards.
    void CacheNetworkSettingsFromConfig(const std::string& configText);
    std::string m_strConfigNews, m_strConfigMyPublicIP, m_strConfigMinVersionOnlineMac, m_strConfigMinVersionOnlineWindows,
        m_strConfigMinVersionOnlineMobile, m_strConfigIRCServers, m_strConfigNATServer, m_strConfigZoneServer;
    bool m_flgIsPauseDisabled = true;

private:
    bool IsReplaying() const { return m_replaying && m_replaying(); }

    bool (*m_replaying)() = nullptr;

    int16_t m_iState = 0;
    int16_t m_iGameType = 0;
    int16_t m_iVariation = 0;
    std::string m_strVariationCustom;
    int16_t m_iTimeLimit = 0;
    int16_t m_iGlobalPos = 0;
};
