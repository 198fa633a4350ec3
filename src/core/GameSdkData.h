#pragma once

/// What the web service's version reply and the publisher SDK have said so far.
class GameSdkData {
public:
    /// The store-review switch, which is never on in this client.
    static bool IsIosVerify() { return false; }
};
