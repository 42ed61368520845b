#pragma once

// The per-family request routines that the request dispatcher calls on "CommsThread" (the
// radio view calls some directly on its own thread). Each routine reaches the radio only
// through CConnection, whose operations take the connection's two locks per exchange.
// Multi-item readers test the connection's m_bSetPending before each item: when it is set
// they clear it and stop, keeping what they read so far, so a queued setting waits at most
// one exchange.
//
// Name and value lists are filled in parallel; button states are 1 (on), 0 (off) or -1 when
// the radio gave no usable answer (no reply, a refusal, garbage): a silent radio never reads
// as "off". Only the known states are recorded in the connection's button-state map.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CConnection;
struct RadioDataResult;

// ---- dropdowns and mode ---------------------------------------------------------------------
// Reads the current option of every readable dropdown of the model (names and labels; the
// label is empty, or "- - -" for kind 8, when the reading matches no option). Stores each pair
// in the connection's m_mapDropdownValues and the mode label in m_strCurrentMode.
void ReadDropdownValues(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                        QStringList& lstValues);
// Selects option nIndex of the model's dropdown named strName (ignoring case). Returns whether a
// command was sent: false for an unknown dropdown or an index outside its options.
bool SetDropdownOption(const QString& strModel, const QString& strName, int nIndex, CConnection* pConnection);
// Selects the option standing for a mode code; true only when a command was sent.
bool SetModeByCode(const QString& strModel, int nModeCode, CConnection* pConnection);
// Selects the option after the cached current mode (wrapping); true only when sent.
bool StepModeOption(const QString& strModel, CConnection* pConnection);

// ---- meters ---------------------------------------------------------------------------------
// Reads every transmit meter of the model: values, full scales and names in parallel.
void ReadMeters(const QString& strModel, QList<uint32_t>& lstValues, QList<uint32_t>& lstScales,
                QStringList& lstNames, CConnection* pConnection);
// Reads the receive signal meter(s) into the result's ten meter fields; returns 1.
int ReadSignalMeter(const QString& strModel, CConnection* pConnection, RadioDataResult& result);

// ---- status lines ---------------------------------------------------------------------------
// Appends one display line and one on/off value per status item of the model.
void ReadRadioStatusLines(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                          QList<int>& lstValues);
// Yaesu 5-byte binary connections: stores the model's status opcodes in the connection and
// forgets its cached status bytes. Other connections and models: nothing.
void LoadYaesuStatusOpcodes(const QString& strModel, CConnection* pConnection);

// ---- VFO and memory buttons (ButtonRequests*.cpp) -------------------------------------------
// True when the model has the button among its Icom memory buttons (then it was pressed).
bool PressIcomMemoryButton(const QString& strModel, const QString& strButton, CConnection* pConnection);
// True when the button is a VFO button of the model and was handled.
bool PressVfoButton(const QString& strModel, const QString& strButton, CConnection* pConnection);
// 1 when the VFO button is lit, 0 when dark, -1 when the radio gave no usable answer.
int ReadVfoButtonState(const QString& strModel, const QString& strButton, CConnection* pConnection);
// All VFO buttons of the model (empty button) or the named one; always true.
bool ReadVfoButtonStates(const QString& strModel, const QString& strButton, CConnection* pConnection,
                         QStringList& lstNames, QList<int>& lstStates);

// ---- on/off buttons (ButtonRequests*.cpp) ---------------------------------------------------
// All on/off buttons of the model (empty button) or the named one; always true.
bool ReadButtonStates(const QString& strModel, const QString& strButton, CConnection* pConnection,
                      QStringList& lstNames, QList<int>& lstStates);
// The slice first .. first + count - 1 of the model's button list; always true.
bool ReadButtonStatesInRange(const QString& strModel, const QString& strButton, int nFirst, int nCount,
                             CConnection* pConnection, QStringList& lstNames, QList<int>& lstStates);
// Reads the states of the given names (lstNames in, lstStates out); always true. A set request
// queued meanwhile ends the read: both lists are cut to the names already read.
bool ReadOnOffButtonStates(const QString& strModel, CConnection* pConnection, QStringList& lstNames,
                           QList<int>& lstStates);
// The generic press of an on/off button: nValue is the new state (1 on, 0 off).
void PressButton(const QString& strModel, const QString& strButton, int nValue, CConnection* pConnection);

// ---- sliders (SliderRequests*.cpp) ----------------------------------------------------------
// The raw value of slider row nIndex; -1 when not known; 0 for families without a reader.
int ReadSliderValue(const QString& strModel, int nIndex, CConnection* pConnection);
// Sets slider row nIndex to the raw value; the family send's result, 0 when nothing was sent.
int SetSliderValue(int nValue, const QString& strModel, int nIndex, CConnection* pConnection);
