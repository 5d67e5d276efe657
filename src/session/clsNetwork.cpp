/*
 * Rotates seat numbers between this machine's local view and the global seating, only while a
 * stored game is replayed, and copies values out of the online configuration text.
 */
#include "session/clsNetwork.h"

#include "addons/key_value.h"

void clsNetwork::SetGlobalPosOnHost(int seat) {
    // Read as an unsigned 16-bit number, so every negative value clamps too.
    unsigned v = static_cast<uint16_t>(static_cast<int16_t>(seat));
    m_iGlobalPos = static_cast<int16_t>(v >= 20 ? 20 : v);
}

int clsNetwork::GetGlobalPosOnHost() {
    if (IsClient() || IsReplaying()) return m_iGlobalPos;
    // Outside a replay the seat resets to 0.
    m_iGlobalPos = 0;
    return 0;
}

int clsNetwork::PosLocalToGlobal(int v) const {
    // -2 (nobody) and -1 (everybody) are not seats and stay as they are.
    if ((!IsClient() && !IsReplaying()) || v > 3 || v < 0) return v;
    // Rotates by the stored seat: local 1 with stored seat 3 gives (1 + 3 + 4) % 4 = 0.
    return ((v + m_iGlobalPos + 4) % 4 + 4) % 4;
}

int clsNetwork::PosGlobalToLocal(int v) const {
    if (!IsClient() && !IsReplaying()) return v;
    // An odd stored seat swaps 200 and 100; an even one keeps them.
    if (v == 200) return (m_iGlobalPos == 0 || m_iGlobalPos == 2) ? 200 : 100;
    if (v == 100) return (m_iGlobalPos == 1 || m_iGlobalPos == 3) ? 200 : 100;
    if (v > 3 || v < 0) return v;
    return ((v - m_iGlobalPos + 4) % 4 + 4) % 4;
}

void clsNetwork::CacheNetworkSettingsFromConfig(const std::string& configText) {
    m_strConfigNews = ReadKeyValueText(configText, "News");
    m_strConfigMyPublicIP = ReadKeyValueText(configText, "MyPublicIP");
    m_strConfigMinVersionOnlineMac = ReadKeyValueText(configText, "MinVersionOnlineMac");
    m_strConfigMinVersionOnlineWindows = ReadKeyValueText(configText, "MinVersionOnlineWindows");
    m_strConfigMinVersionOnlineMobile = ReadKeyValueText(configText, "MinVersionOnlineMobile");
    m_strConfigIRCServers = ReadKeyValueText(configText, "IRCServers");
    m_strConfigNATServer = ReadKeyValueText(configText, "NATServer");
    m_strConfigZoneServer = ReadKeyValueText(configText, "ZoneServer");
    // Only the exact text "True" sets this; a missing key clears it despite its true default.
    m_flgIsPauseDisabled = ReadKeyValueText(configText, "IsPauseDisabled") == "True";
}
