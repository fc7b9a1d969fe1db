{ Sample Pascal program: the greatest common divisor. }
program Sample;

var
  a, b: integer;

(* Euclid, by repeated remainders *)
function Gcd(x, y: integer): integer;
begin
  while y <> 0 do
  begin
    x := x mod y;
    if x = 0 then
      x := y
    else
      y := y mod x
  end;
  Gcd := x
end;

procedure Report(value: integer);
begin
  writeln('gcd = ', value)
end;

begin
  a := 84;
  b := 36;
  Report(Gcd(a, b))
end.
