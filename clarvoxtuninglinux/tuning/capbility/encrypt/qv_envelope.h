#pragma once
// The envelope {"isEncrypted": 1, "encryptType": 2, "encryptedContent": "<Base64>"}
// around the engine's store and, optionally, its configuration files.
struct cJSON;

// The plain document inside `doc` when it is an envelope (logged as such),
// else `doc` itself. Takes ownership of `doc`; null when the content does not
// decipher to JSON.
cJSON* qvUnwrapEnvelope(cJSON* doc);
