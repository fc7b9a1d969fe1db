{ a comment record: begin and end stay in the comment colour }
program Sample;
type Colour = (Red, Green);
var Count: Integer;
procedure Step(N: Integer);
begin
  while N > 0 do N := N - 1;
  repeat N := N + 1 until N = 5;
  if (N = 5) and Ready or Done then Count := 1 else Count := 2;
  For N := 1 TO 3 DO Count := Count + N;
  case N of 1: goto 99 end
end;
function Twice(N: Integer): Integer;
BEGIN Twice := N * 2 END;
declare Ending, Doing, Iffy;
begin { then a comment } end
