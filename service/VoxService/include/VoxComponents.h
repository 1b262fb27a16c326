#pragma once
// The components the voice service drives: speech recognizer, chat client,
// speech synthesizer with its book reader, and the voice-remote input.
#include "ChatGPT.h"
#include "SpeechRecognizer.h"
#include "SpeechSynthesizer.h"
#include "VoxListeners.h"
#include "bleAudioService.h"
