/*
 * Describes each record layout once, as named fields at byte offsets. The same template is run
 * with a FieldWriter to build a record or with a FieldReader to fill a struct, so writing and
 * reading share one layout. io.Fixed marks bytes whose value comes from the code rather than from
 * a struct member. Options, band, sheet and part records start with a kind character at byte 0;
 * saw width, store and shape records have none, and their first field starts at byte 0. A text
 * field takes one byte more than its capacity: Text at 144 with capacity 50 spans 144 to 194, and
 * the next field starts at 195.
 */
#pragma once
// The field tables of the program data file records: each drives both the record's writer and
// its reader (see core/record_fields.h). Offsets are bytes from the start of the record.
#include "core/record_fields.h"
#include "model/data_records.h"

namespace kelvara {

// Options file, "G" record. `O` is Options or const Options.
template <class Io, class O>
void OptionsFields(Io& io, O& o) {
  using field::F32, field::I32, field::Text, field::U8;
  // The kind byte takes byte 0, so the first text starts at byte 1 and ends at 21.
  io.Fixed(field::Char("Kind", kRecordKindOffset), kOptionsKind);
  io(Text("ReservedText", 1, 20), o.reserved.text);
  io(Text("UnitsName", 22, 10), o.UnitsName);
  // On reading, a single that is no finite number leaves the member's current value in place.
  io(F32("CommonSawWidth", 36, FieldRule::KeepIfNotFinite), o.CommonSawWidth);
  io(F32("IndentValue", 40, FieldRule::KeepIfNotFinite), o.IndentValue);
  // Reserved bytes are read into o.reserved and written back from it, so a load followed by a save
  // keeps whatever they held.
  io(U8("Reserved44", 44), o.reserved.at44[0]);
  io(U8("Reserved45", 45), o.reserved.at44[1]);
  io(U8("CalcLevel", 46), o.CalcLevel);
  io(U8("FirstCutDirection", 47), o.FirstCutDirection);
  io(I32("OptionsListWidth", 48), o.OptionsListWidth);
  io(I32("SheetsPanelWidth", 52), o.SheetsPanelWidth);
  io(U8("EdgeBandOn", 56), o.EdgeBandOn);
  io(U8("Reserved57", 57), o.reserved.at57[0]);
  io(U8("Reserved58", 58), o.reserved.at57[1]);
  io(U8("Reserved59", 59), o.reserved.at57[2]);
  io(U8("Decimals", 60), o.Decimals);
  io(U8("CurrentMaterial", 61), o.CurrentMaterial);
  // CurrentMaterial is one byte at 61, so bytes 62 and 63 belong to no field.
  io(I32("StorehouseListWidth", 64), o.StorehouseListWidth);
  io(I32("Language", 68), o.Language);
  io(I32("PartsLinearFactor", 72), o.PartsLinearFactor);
  io(I32("PartsAreaFactor", 76), o.PartsAreaFactor);
  io(I32("SheetsLinearFactor", 80), o.SheetsLinearFactor);
  io(I32("SheetsAreaFactor", 84), o.SheetsAreaFactor);
  io(I32("PartsLinearDecimals", 88), o.PartsLinearDecimals);
  io(I32("PartsAreaDecimals", 92), o.PartsAreaDecimals);
  io(I32("SheetsLinearDecimals", 96), o.SheetsLinearDecimals);
  io(I32("SheetsAreaDecimals", 100), o.SheetsAreaDecimals);
  io(F32("MinimalOffcut", 104, FieldRule::KeepIfNotFinite), o.MinimalOffcut);
  // These integer options are stored as singles; reading rounds them to whole numbers.
  io(F32("PrintStyle", 108, FieldRule::RoundedInt), o.PrintStyle);
  io(F32("PageWidth", 112, FieldRule::RoundedInt), o.PageWidth);
  io(F32("PageHeight", 116, FieldRule::RoundedInt), o.PageHeight);
  io(F32("MarginLeft", 120, FieldRule::RoundedInt), o.MarginLeft);
  io(F32("MarginTop", 124, FieldRule::RoundedInt), o.MarginTop);
  io(F32("MarginRight", 128, FieldRule::RoundedInt), o.MarginRight);
  io(F32("MarginBottom", 132, FieldRule::RoundedInt), o.MarginBottom);
  io(F32("FrameThickness2", 136, FieldRule::KeepIfNotFinite), o.FrameThickness2);
  io(F32("FrameThickness3", 140, FieldRule::KeepIfNotFinite), o.FrameThickness3);
  io(Text("PartsLinearUnit", 144, 50), o.PartsLinearUnit);
  io(Text("PartsAreaUnit", 195, 50), o.PartsAreaUnit);
  io(Text("SheetsLinearUnit", 246, 50), o.SheetsLinearUnit);
  io(Text("SheetsAreaUnit", 297, 50), o.SheetsAreaUnit);
  io(Text("CompanyName", 348, 50), o.CompanyName);
  io(Text("PrintFontName", 399, 50), o.PrintFontName);
  io(Text("ProgramFolder", 450, 50), o.ProgramFolder);
  io(Text("NormativeDocument", 501, 50), o.NormativeDocument);
  // These two texts are always written as a single blank and are never stored in Options.
  io.Fixed(Text("Reserved552", 552, 50), " ");
  io.Fixed(Text("Reserved603", 603, 50), " ");
  io(U8("GenerateG09", 654), o.GenerateG09);
  io(U8("GenerateM02", 655), o.GenerateM02);
  io(U8("PartsLocation", 656), o.PartsLocation);
  io(U8("Reserved657", 657), o.reserved.at657);
  // Byte 658 is always written as 0, although the reserved bytes on both sides of it are kept.
  io.Fixed(U8("Reserved658", 658), 0);
  io(U8("Reserved659", 659), o.reserved.at659);
  io(U8("OrderNoOn", 660), o.OrderNoOn);
  io(U8("NameOffcuts", 661), o.NameOffcuts);
  io(U8("Reserved662", 662), o.reserved.at662[0]);
  // Byte 663 is the last byte of the 664-byte options record.
  io(U8("Reserved663", 663), o.reserved.at662[1]);
}

// Options file, "T" record: one edge band name.
template <class Io, class S>
void BandFields(Io& io, S& name) {
  io.Fixed(field::Char("Kind", kRecordKindOffset), kBandKind);
  // The name is limited to kBandNameCapacity, 20 characters, at bytes 1 to 21.
  io(field::Text("Name", 1, kBandNameCapacity), name);
}

template <class Io, class S>
void SawWidthFields(Io& io, S& s) {
  // There is no kind byte. The Mat text at 4 with capacity 50 ends at byte 54, inside the 56-byte
  // record.
  io(field::F32("KW", 0), s.KW);
  io(field::Text("Mat", 4, 50), s.Mat);
}

// Job and project file, "M" record.
template <class Io, class S>
void SheetFields(Io& io, S& s) {
  using field::F32, field::I32, field::Text;
  io.Fixed(field::Char("Kind", kRecordKindOffset), kSheetKind);
  io(F32("X", 4), s.X);
  io(F32("Y", 8), s.Y);
  io(I32("Q", 12), s.Q);
  io(I32("Num", 16), s.Num);
  io(Text("Name", 32, 50), s.Name);
  io(Text("Note", 83, 50), s.Note);
  // Bytes 134 to 239 belong to no sheet field, although a part record uses them for NameE, NF and
  // SetZ.
  io(I32("PT", 240), s.PT);
  io(I32("PRT", 244), s.PRT);
  io(F32("TL", 280), s.TL);
  io(F32("TT", 284), s.TT);
  io(F32("TR", 288), s.TR);
  io(F32("TB", 292), s.TB);
}

// Job and project file, "D" record.
template <class Io, class P>
void PartFields(Io& io, P& p) {
  using field::F32, field::I32, field::Text, field::U8;
  io.Fixed(field::Char("Kind", kRecordKindOffset), kPartKind);
  // PD is the single character at byte 1; a 0 byte reads as an empty string.
  io(field::Char("PD", 1), p.PD);
  io(F32("X", 4), p.X);
  io(F32("Y", 8), p.Y);
  io(I32("Q", 12), p.Q);
  io(I32("Num", 16), p.Num);
  io(I32("Rotation", 20), p.Rotation);
  io(I32("Fold", 24), p.Fold);
  // Each edge flag is one byte that reads into a bool.
  io(U8("EL", 28), p.EL);
  io(U8("ET", 29), p.ET);
  io(U8("ER", 30), p.ER);
  io(U8("EB", 31), p.EB);
  io(Text("Name", 32, 50), p.Name);
  io(Text("Note", 83, 50), p.Note);
  io(Text("NameE", 134, 50), p.NameE);
  io(Text("NF", 185, 50), p.NF);
  io(U8("SetZ", 236), p.SetZ);
  // SetZ is the byte at 236, so bytes 237 to 319 belong to no field.
  io(Text("Zakaz", 320, 50), p.Zakaz);
  io(Text("NoteG", 422, 50), p.NoteG);
  io(Text("Dist1", 473, 50), p.Dist1);
  io(Text("NameEL", 626, 50), p.NameEL);
  io(Text("NameET", 677, 50), p.NameET);
  io(Text("NameER", 728, 50), p.NameER);
  io(Text("NameEB", 779, 50), p.NameEB);
}

template <class Io, class S>
void StoreFields(Io& io, S& s) {
  using field::F32, field::I32, field::Text;
  // Store records have no kind byte; X starts at 0.
  io(F32("X", 0), s.X);
  io(F32("Y", 4), s.Y);
  io(I32("Q", 8), s.Q);
  io(I32("QM", 12), s.QM);
  io(I32("Num", 16), s.Num);
  io(Text("Material", 20, 50), s.Material);
  io(Text("N", 71, 50), s.N);
}

// Outline file and project outline file: one shape record.
template <class Io, class S>
void ShapeFields(Io& io, S& s) {
  // Every single here writes and reads NaN as -1, so a missing coordinate survives a round trip as
  // -1.
  constexpr FieldRule kRule = FieldRule::NaNAsMinusOne;
  using field::F32;
  io(F32("W", 0, kRule), s.W);
  io(F32("H", 4, kRule), s.H);
  io(F32("X1", 8, kRule), s.X1);
  io(F32("Y1", 12, kRule), s.Y1);
  io(F32("X2", 16, kRule), s.X2);
  io(F32("Y2", 20, kRule), s.Y2);
  io(F32("CX", 24, kRule), s.CX);
  io(F32("CY", 28, kRule), s.CY);
  io(F32("Radius", 32, kRule), s.Radius);
  io(field::Char("Kind", 36), s.Kind);
  // The field named Fold at 40 fills s.Id. Bytes 37 to 39, after the one-byte Kind at 36, belong
  // to no field.
  io(field::I32("Fold", 40), s.Id);
}

}  // namespace kelvara
