// A question that stands open for a while, as a real box's own loop dispatching what was posted
// meanwhile: the sink answers every box with one button and records each with the number of
// boxes open when it came, so that a box standing over another shows.
#pragma once
#include "MessageSink.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support
{

class OpenQuestion : public CMessageSink
{
  public:
    // whileOpen runs while the first box stands open; every box is answered nAnswer.
    OpenQuestion(int nAnswer, std::function<void()> whileOpen)
        : m_nAnswer(nAnswer), m_whileOpen(std::move(whileOpen)), m_pPrevious(AfxSetMessageSink(this))
    {
    }
    ~OpenQuestion() override
    {
        AfxSetMessageSink(m_pPrevious);
    }
    OpenQuestion(const OpenQuestion&) = delete;
    OpenQuestion& operator=(const OpenQuestion&) = delete;

    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT, UINT) override
    {
        m_boxes.push_back({lpszText, ++m_nOpen});
        if (m_boxes.size() == 1 && m_whileOpen)
            m_whileOpen();
        m_nOpen--;
        return m_nAnswer;
    }

    struct Box
    {
        std::string text;
        int nOpen; // boxes open with it, itself included
    };
    std::vector<Box> m_boxes;

  private:
    int m_nAnswer;
    std::function<void()> m_whileOpen;
    int m_nOpen = 0;
    CMessageSink* m_pPrevious;
};

} // namespace testing_support
