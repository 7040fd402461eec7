// Token categories and tokens: the voices and the audio output a program can choose.
#include "SpeechPlatform.h"

namespace quorvane {

// --- SpObjectToken ---

SpObjectToken::SpObjectToken(std::shared_ptr<VoiceRegistry> registry)
    : m_registry(std::move(registry)) {}

// The values are read into a local map first, so an unknown id leaves the token unopened and SetId
// can be tried again.
HRESULT SpObjectToken::SetId(const std::string& tokenId) {
    if (!m_id.empty())
        return E_FAIL; // a token is opened once
    std::map<std::string, std::string> values;
    if (!m_registry || !m_registry->tokenValues(tokenId, values))
        return SPERR_NOT_FOUND;
    m_id = tokenId;
    m_values = std::move(values);
    return S_OK;
}

HRESULT SpObjectToken::GetId(std::string& tokenId) const {
    tokenId = m_id;
    return m_id.empty() ? SPERR_UNINITIALIZED : S_OK;
}

// Cleared first, so no earlier text survives a failure. SPERR_NOT_FOUND tells a missing value from
// one that is present but empty.
HRESULT SpObjectToken::GetStringValue(const std::string& valueName, std::string& value) const {
    value.clear();
    if (m_id.empty())
        return SPERR_UNINITIALIZED;
    const auto it = m_values.find(valueName);
    if (it == m_values.end())
        return SPERR_NOT_FOUND;
    value = it->second;
    return S_OK;
}

// Each call makes a new SpAudio, which connects to the sound server only when a rendering is
// prepared or written.
HRESULT SpObjectToken::CreateInstance(std::shared_ptr<SpAudio>& audio) const {
    audio.reset();
    if (m_id.empty())
        return SPERR_UNINITIALIZED;
    if (m_id != VoiceRegistry::audioOutputTokenId())
        return E_INVALIDARG; // only audio outputs are made from tokens
    audio = std::make_shared<SpAudio>();
    return S_OK;
}

// Null for a token that is not open. SpVoice::SetVoice refuses a token for which this is null.
const VoiceRegistry::Voice* SpObjectToken::engineVoice() const {
    return m_registry && !m_id.empty() ? m_registry->findVoice(m_id) : nullptr;
}

// --- SpEnumTokens ---

SpEnumTokens::SpEnumTokens(std::vector<std::shared_ptr<SpObjectToken>> tokens)
    : m_tokens(std::move(tokens)) {}

// S_FALSE counts as success under SUCCEEDED, so a loop must compare with S_OK or test the token.
// With two tokens, the third call gives S_FALSE and a null token.
HRESULT SpEnumTokens::Next(std::shared_ptr<SpObjectToken>& token) {
    if (m_next >= m_tokens.size()) {
        token.reset();
        return S_FALSE;
    }
    token = m_tokens[m_next++];
    return S_OK;
}

// Counts the whole list, however far Next has gone.
HRESULT SpEnumTokens::GetCount(unsigned long& count) const {
    count = static_cast<unsigned long>(m_tokens.size());
    return S_OK;
}

// --- SpObjectTokenCategory ---

SpObjectTokenCategory::SpObjectTokenCategory(std::shared_ptr<VoiceRegistry> registry)
    : m_registry(std::move(registry)) {}

// m_id is set last and only with a registry present, so the methods below that find it non-empty
// can use m_registry without testing it.
HRESULT SpObjectTokenCategory::SetId(const std::string& categoryId, bool createIfNotExist) {
    if (!m_id.empty())
        return E_FAIL; // a category is opened once
    if (!m_registry)
        return E_POINTER;
    if (!m_registry->hasCategory(categoryId)) {
        if (!createIfNotExist)
            return SPERR_NOT_FOUND;
        m_registry->createCategory(categoryId);
    }
    m_id = categoryId;
    return S_OK;
}

HRESULT SpObjectTokenCategory::GetId(std::string& categoryId) const {
    categoryId = m_id;
    return m_id.empty() ? SPERR_UNINITIALIZED : S_OK;
}

HRESULT SpObjectTokenCategory::EnumTokens(std::shared_ptr<SpEnumTokens>& tokens) const {
    tokens.reset();
    if (m_id.empty())
        return SPERR_UNINITIALIZED;
    std::vector<std::shared_ptr<SpObjectToken>> list;
    // An id that cannot be opened is left out rather than failing the whole list, so there may be
    // fewer tokens than ids. With none left, the caller still gets S_OK and an empty enumerator.
    for (const std::string& id : m_registry->tokenIds(m_id)) {
        auto token = std::make_shared<SpObjectToken>(m_registry);
        if (SUCCEEDED(token->SetId(id)))
            list.push_back(std::move(token));
    }
    tokens = std::make_shared<SpEnumTokens>(std::move(list));
    return S_OK;
}

HRESULT SpObjectTokenCategory::GetDefaultTokenId(std::string& tokenId) const {
    tokenId.clear();
    if (m_id.empty())
        return SPERR_UNINITIALIZED;
    // An empty id from the registry means that the category has no default.
    tokenId = m_registry->defaultTokenId(m_id);
    return tokenId.empty() ? SPERR_NOT_FOUND : S_OK;
}

} // namespace quorvane
