// A bound control whose field lies in one entry of a vector of the record. The
// entry is looked up at every transfer, so the control follows the vector when it
// is reallocated, shrunk or emptied; while the entry does not exist the control
// shows an empty value and keeps nothing.
#pragma once
#include "base/container.h"
#include "framework/ctrl.h"

// C is a bound control class with a field pointer m_pData of type V*; E the
// element type of the vector.
template <class C, class E, class V>
struct CTRL_ENTRY_INIT {
  typename C::INIT m_Base;  // its m_pData is ignored
  VECTOR_CLASS<E>* m_pVector;
  int m_nIndex;
  V* (*m_lpfnField)(E& element);
};

template <class C, class E, class V>
class CTRL_ENTRY_CLASS : public C {
 public:
  typedef CTRL_ENTRY_INIT<C, E, V> INIT;
  VECTOR_CLASS<E>* m_pVector = nullptr;
  int m_nIndex = 0;
  V* (*m_lpfnField)(E& element) = nullptr;

  int Create(DLG_CLASS* lpOwner, const INIT* lpInit) {
    typename C::INIT base = lpInit->m_Base;
    m_pVector = lpInit->m_pVector;
    m_nIndex = lpInit->m_nIndex;
    m_lpfnField = lpInit->m_lpfnField;
    base.m_pData = Field();
    return C::Create(lpOwner, &base);
  }
  void DataToCtrl() override {
    V empty{};
    V* lpField = Field();
    this->m_pData = lpField ? lpField : &empty;
    C::DataToCtrl();
    this->m_pData = lpField;
  }
  void CtrlToData() override {
    this->m_pData = Field();
    C::CtrlToData();
  }

 private:
  V* Field() {
    if (!m_pVector || (unsigned)m_nIndex >= (unsigned)m_pVector->Size()) return nullptr;
    return m_lpfnField(m_pVector->At(m_nIndex));
  }
};
