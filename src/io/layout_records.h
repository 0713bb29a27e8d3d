#pragma once
// The field tables of the layout file (".sl3") records: one 556-byte layout serves every kind,
// byte 101 holds the kind. Each table drives both the writer and the reader (see
// core/record_fields.h). Files of the earlier program hold the same layout cut after byte 351.
#include <array>
#include <cstdint>
#include <string>

#include "core/record_fields.h"
#include "engine/layout_model.h"
#include "io/layout_file.h"
#include "model/shape_record.h"

namespace kelvara {

// '1' material header and '2' parts header. Only the material header carries the recorded
// saw width and the headline.
struct LayoutHeader {
  char kind = kLayoutMaterialHeader;
  float sawWidth = 0;
  std::array<std::string, kHeadlinePieces> headline;
  int material = 0;
  std::int32_t count = 0;  // records of the material that follow
};

// Where a sheet or part record belongs: its material's array and its index in that array.
struct LayoutPlace {
  std::int32_t material = 0;
  std::int32_t index = 0;
};

inline constexpr RecordField kLayoutKindField = field::Char("RecordKind", kLayoutKindOffset);

template <class Io, class H>
void LayoutHeaderFields(Io& io, H& h) {
  using field::Text;
  io(field::F32("RecordedSawWidth", 0), h.sawWidth);
  io(field::U8("Material", 38), h.material);
  io(kLayoutKindField, h.kind);
  io(Text("Headline1", 102, kHeadlinePiece), h.headline[0]);
  io(Text("Headline2", 153, kHeadlinePiece), h.headline[1]);
  io(Text("Headline3", 204, kHeadlinePiece), h.headline[2]);
  io(Text("Headline4", 255, kHeadlinePiece), h.headline[3]);
  io(field::I32("Count", 316), h.count);
}

// 'M': one sheet copy (List). Serial is not stored.
template <class Io, class S, class P>
void LayoutSheetFields(Io& io, S& s, P& place) {
  using field::F32, field::I32, field::U16, field::U8;
  io(F32("X", 0), s.X);
  io(F32("Y", 4), s.Y);
  io(F32("UseX", 8), s.UseX);
  io(F32("UseY", 12), s.UseY);
  io(U16("NC", 28), s.NC);
  io(U8("Num", 38), s.Num);
  io(F32("TL", 40), s.TL);
  io(F32("TT", 44), s.TT);
  io(F32("TR", 48), s.TR);
  io(F32("TB", 52), s.TB);
  io(U16("PlacedCount", 56), s.PlacedCount);
  io(U8("Used", 58), s.Used);
  io(I32("PRT", 68), s.PRT);  // not in the earlier layout
  io(F32("Area", 76), s.Area);
  io(F32("OffcutArea", 80), s.OffcutArea);
  io(F32("FreeArea", 84), s.FreeArea);
  io(F32("CutLength", 88), s.CutLength);
  io(I32("Copies", 92), s.Copies);
  io(I32("CopyOf", 96), s.CopyOf);
  io(U8("Transposed", 100), s.Transposed);
  io.Fixed(kLayoutKindField, kLayoutSheet);
  io(field::Text("Note", 102, 50, FieldRule::Trimmed), s.Note);
  io(I32("Material", 308), place.material);
  io(I32("Index", 312), place.index);
  io(U8("Pr", 348), s.Pr);
}

// 'D': one part copy (Detail). The edge band names are not in the earlier layout.
template <class Io, class D, class P>
void LayoutPartFields(Io& io, D& d, P& place) {
  using field::F32, field::I32, field::Text, field::U16, field::U8;
  constexpr FieldRule kTrimmed = FieldRule::Trimmed;
  constexpr FieldRule kBand = FieldRule::DashIfBlank;
  io(F32("X", 0), d.X);
  io(F32("Y", 4), d.Y);
  io(I32("Serial", 16), d.Serial);
  io(F32("PosX", 20), d.PosX);
  io(F32("PosY", 24), d.PosY);
  io(U16("NC", 28), d.NC);
  io(I32("Sheet", 32), d.Sheet);
  io(U8("Rotation", 36), d.Rotation);
  io(U8("Rotated", 37), d.Rotated);
  io(U8("Num", 38), d.Num);
  io(U8("Placed", 58), d.Placed);
  io(U8("EL", 59), d.EL);
  io(U8("ET", 60), d.ET);
  io(U8("ER", 61), d.ER);
  io(U8("EB", 62), d.EB);
  io(U8("PD", 63), d.PD);
  io(I32("Spare68", 64), d.Spare68);
  io(I32("Fold", 68), d.Fold);
  io(U8("SetZ", 72), d.SetZ);
  io(F32("Area", 76), d.Area);
  io.Fixed(kLayoutKindField, kLayoutPart);
  io(Text("Note", 102, 50, kTrimmed), d.Note);
  io(Text("NameE", 153, 50, kTrimmed), d.NameE);
  io(Text("Zakaz", 204, 50, kTrimmed), d.Zakaz);
  io(Text("NoteG", 255, 50, kTrimmed), d.NoteG);
  io(I32("Material", 308), place.material);
  io(I32("Index", 312), place.index);
  io(Text("Spare92", 320, 20, kTrimmed), d.Spare92);
  io(I32("Spare96", 344), d.Spare96);
  io(Text("NameEL", 349, 50, kBand), d.NameEL);
  io(Text("NameET", 400, 50, kBand), d.NameET);
  io(Text("NameER", 451, 50, kBand), d.NameER);
  io(Text("NameEB", 502, 50, kBand), d.NameEB);
}

// 'R': one marked offcut (RestM); only the low 16 bits of its Id are stored.
template <class Io, class R>
void LayoutOffcutFields(Io& io, R& o) {
  using field::F32, field::I32;
  io(F32("PosX", 0), o.PosX);
  io(F32("PosY", 4), o.PosY);
  io(F32("W", 8), o.W);
  io(F32("H", 12), o.H);
  io(field::U16("Id", 28), o.Id);
  io(I32("Sheet", 32), o.Sheet);
  io(field::U8("Num", 38), o.Num);
  io(F32("Area", 76), o.Area);
  io(I32("Copies", 92), o.Copies);
  io.Fixed(kLayoutKindField, kLayoutOffcut);
  io(field::Text("Name", 102, 50, FieldRule::Trimmed), o.Name);
}

// 'A': one shape record of a drawn part's outline, its singles not in their record order.
template <class Io, class S>
void LayoutShapeFields(Io& io, S& s) {
  constexpr FieldRule kRule = FieldRule::NotFiniteAsMinusOne;
  using field::F32;
  io(F32("W", 0, kRule), s.W);
  io(F32("H", 4, kRule), s.H);
  io(F32("X1", 8, kRule), s.X1);
  io(F32("Y1", 12, kRule), s.Y1);
  io(F32("Radius", 20, kRule), s.Radius);
  io(F32("CX", 40, kRule), s.CX);
  io(F32("CY", 44, kRule), s.CY);
  io(F32("X2", 48, kRule), s.X2);
  io(F32("Y2", 52, kRule), s.Y2);
  io(field::Char("Kind", 63), s.Kind);
  io(field::I32("Id", 68), s.Id);
  io.Fixed(kLayoutKindField, kLayoutShape);
}

// ".kw3": the saw width of one material.
template <class Io, class F>
void SawWidthValueFields(Io& io, F& kw) {
  io(field::F32("KW", 0), kw);
}

}  // namespace kelvara
